/*
 * Queues rare items that the server grants, shows them one at a time with an effect and adds each
 * to the storage when it drops. The queue is a singleton that the storage read also consults: it
 * subtracts items still waiting, and the later drop adds them back, so both paths end at the
 * server's count. The fixture builds the item table, the pictures and a layer that catches the
 * effects, and the tests then drive setRareItems, RareItemDrop and storage answers against that
 * shared state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectInfo.h"
#include "engine/render/PngFile.h"
#include "hud/HudApi.h"
#include "ui/UiApi.h"
#include "player/CSNGRareItemDrop.h"
#include "player/PlayerApi.h"
#include "player/CSNGStorageMgr.h"

namespace {

using playertest::ManagerTest;

class RareDropTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // Three materials share type 9 and subtype 1 and differ in the frame, 0 to 2; the product
        // is 8, 1, 0. The tests name items by these three numbers and read them back by log name.
        useItems({{"Material", 9, 1, 1, 0, 2, 20, 1, 0, 0, 0, "flour"},
                  {"-1", 9, 2, 1, 1, 2, 30, 1, 0, 0, 0, "sugar"},
                  {"-1", 9, 3, 1, 2, 2, 30, 1, 0, 0, 0, "salt"},
                  {"Product", 8, 1, 1, 0, 3, 120, 1, 3, 60, 0, "cookie"}});
        // The queue outlives a single test as a singleton, so an instance left from before is
        // removed and getInstance below starts with an empty one.
        CSNGRareItemDrop::destroyInstance();
        installPlayerApi();  // answers' RareItem nodes reach the drop
        // The items' own pictures: materials from one grid, the product alone.
        writeResource("Data/Object.xml", tabletest::encipher("<Object><Object_Info Index=\"4\" Type=\"9\" "
                                                             "ObJectFile=\"Data/Obj_M.xml\"/><Object_Info Index=\"5\" "
                                                             "Type=\"8\" ObJectFile=\"Data/Obj_P.xml\"/></Object>"));
        writeResource("Data/Obj_M.xml",
                      tabletest::encipher("<Object><Object_Info Index=\"1\" ObJectFile=\"material.spr\"/></Object>"));
        writeResource("Data/Obj_P.xml",
                      tabletest::encipher("<Object><Object_Info Index=\"1\" ObJectFile=\"cookie.spr\"/></Object>"));
        // Three frames, one for each material, so the frame number in an effect's text tells which
        // material was shown.
        writeSprite("material.spr", 3);
        writeSprite("cookie.spr", 1);
        objectInfo = new CZQObjectInfo();
        ASSERT_TRUE(objectInfo->ReadScriptInfo("Data/Object.xml"));
        // What the rare-item effect puts on the controller's layer: its icon starts hidden at the
        // drop point.
        layer = engine::Node::create();
        // Holds the layer beyond the automatic release of a created node; TearDown gives this
        // reference back.
        layer->retain();
        // Every node goes onto the layer, but only a sprite still hidden when it is added is
        // noted, as "effect script:frame x,y". Other nodes the effect adds do not disturb the
        // comparison.
        uiApi().CZQWndControler.addChild.link([this](engine::Node* node, int z, int tag) {
            layer->addChild(node, z, tag);
            auto* icon = dynamic_cast<CZQBaseSprite*>(node);
            if (icon && !node->isVisible())
                effects.push_back("effect " + icon->getSpriteInfo()->scriptName + ":" +
                                  std::to_string(icon->getCurFrame()) + " " +
                                  std::to_string(static_cast<int>(node->getPosition().x)) + "," +
                                  std::to_string(static_cast<int>(node->getPosition().y)));
            return true;
        });
        drop = CSNGRareItemDrop::getInstance();
        storage = CSNGStorageMgr::getStorageMgr();
    }
    void TearDown() override
    {
        // The queue goes first, then the effect nodes, then the layer that held them, and the base
        // fixture last.
        CSNGRareItemDrop::destroyInstance();
        layer->removeAllChildren();
        layer->release();
        ManagerTest::TearDown();
    }
    // A sprite script of `frames` square cells in one row, with its picture.
    void writeSprite(const std::string& name, int frames)
    {
        const std::string png = "Data/img/" + name + ".png";
        writeResource(png, "");
        // The picture is 16 pixels wide per frame, so the cells given in the script below fit it
        // exactly.
        ASSERT_TRUE(engine::png::writePlain((resourceDir() / png).string(), 16 * frames, 16, {255, 255, 255, 255}));
        std::string xml = "<Sprite><Info MakeType=\"1\" SpriteName=\"" + png + "\" WidthCount=\"" +
                          std::to_string(frames) + "\" TotalCount=\"" + std::to_string(frames) +
                          "\" AnchorType=\"4\" FrameWidth=\"16\" FrameHeight=\"16\"/></Sprite><Frames>";
        for (int f = 0; f < frames; ++f)
            xml += "<Frame FrameNo=\"" + std::to_string(f) + "\" FrameDelay=\"0.1\"/>";
        writeResource(name, xml + "</Frames>");
    }
    std::vector<std::string> queued() const
    {
        std::vector<std::string> out;
        for (const auto& item : drop->getQueue())
            out.push_back(item->getLogName());
        return out;
    }
    int count(int type, int subtype, int frame) const { return storage->getStorage_Obj_Count(item(type, subtype, frame)); }

    CSNGRareItemDrop* drop = nullptr;
    CSNGStorageMgr* storage = nullptr;
    std::vector<std::string> effects;
    engine::Node* layer = nullptr;
};

TEST_F(RareDropTest, QueueTakesKnownItemsUpToFive)
{
    // The queue is not reset between rows, so each list is the state after all the calls up to
    // that row. Duplicates are kept, and an item without a record changes nothing.
    const struct {
        int type, subtype, frame;
        std::vector<std::string> after;
    } arrivals[] = {
        {9, 1, 0, {"flour"}},
        {9, 9, 9, {"flour"}},  // no such record
        {0, 0, 0, {"flour"}},
        {9, 1, 1, {"flour", "sugar"}},
        {9, 1, 1, {"flour", "sugar", "sugar"}},
        {8, 1, 0, {"flour", "sugar", "sugar", "cookie"}},
        {9, 1, 2, {"flour", "sugar", "sugar", "cookie", "salt"}},
        {9, 1, 0, {"flour", "sugar", "sugar", "cookie", "salt"}},  // a sixth waits nowhere
    };
    for (const auto& a : arrivals) {
        drop->setRareItems(a.type, a.subtype, a.frame);
        EXPECT_EQ(queued(), a.after) << a.type << "," << a.subtype << "," << a.frame;
    }
}

TEST_F(RareDropTest, DropPlaysTheEffectAndStoresTheFirstItem)
{
    // With nothing queued a drop neither shows an effect nor touches the storage.
    drop->RareItemDrop({100, 200});
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(storage->getStorageList().size(), 0u);

    drop->setRareItems(9, 1, 1);
    drop->setRareItems(8, 1, 0);
    drop->RareItemDrop({100, 200}, "unused", 3);
    // The icon is placed 60 to the right of the drop point and 5 above it in y: 100,200 becomes
    // 160,205, and -10,0 becomes 50,5.
    EXPECT_EQ(effects, std::vector<std::string>{"effect material.spr:1 160,205"});
    EXPECT_EQ(count(9, 1, 1), 1);
    EXPECT_EQ(queued(), std::vector<std::string>{"cookie"});

    drop->RareItemDrop({-10, 0});
    // The second of these drops meets an empty queue, so still one cookie is shown and stored.
    drop->RareItemDrop({-10, 0});
    EXPECT_EQ(effects, (std::vector<std::string>{"effect material.spr:1 160,205", "effect cookie.spr:0 50,5"}));
    EXPECT_EQ(count(8, 1, 0), 1);
    EXPECT_TRUE(queued().empty());
}

TEST_F(RareDropTest, SixthItemIsNeverShownNorStored)
{
    // Five of one item fill the queue, because duplicates take a place each. The salt that follows
    // is refused, and the sixth drop finds nothing.
    for (int i = 0; i < 5; ++i)
        drop->setRareItems(9, 1, 0);
    drop->setRareItems(9, 1, 2);
    for (int i = 0; i < 6; ++i)
        drop->RareItemDrop({0, 0});
    EXPECT_EQ(effects.size(), 5u);
    EXPECT_EQ(count(9, 1, 0), 5);
    EXPECT_EQ(count(9, 1, 2), 0);
}

// The server already counts a granted item; the storage read hides it until it has dropped.
TEST_F(RareDropTest, StorageReadHidesWaitingItemsUntilTheyDrop)
{
    drop->setRareItems(9, 1, 0);
    // Flour waits from the call above, sugar arrives as a RareItem node in the answer itself. That
    // node has to be queued before the counts are read, or the sugar would show as 7 at once.
    server.setAnswer("order/get_material_storage",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><RareItem T=\"9\" ST=\"1\" F=\"1\"/>"
                     "<MaterialStorageInfo><MT CID=\"70\" T=\"9\" S=\"1\" F=\"0\" C=\"4\"/>"
                     "<MT CID=\"70\" T=\"9\" S=\"1\" F=\"1\" C=\"7\"/>"
                     "<MT CID=\"70\" T=\"9\" S=\"1\" F=\"2\" C=\"3\"/></MaterialStorageInfo></RSLT>");
    ASSERT_TRUE(storage->setEach_Storage(2));
    ASSERT_TRUE(answered("order/get_material_storage"));
    EXPECT_EQ(queued(), (std::vector<std::string>{"flour", "sugar"}));
    // Server count minus waiting items: 4 - 1 = 3 flour and 7 - 1 = 6 sugar. No salt is waiting,
    // so it keeps its 3.
    EXPECT_EQ(count(9, 1, 0), 3);
    EXPECT_EQ(count(9, 1, 1), 6);
    EXPECT_EQ(count(9, 1, 2), 3);

    drop->RareItemDrop({0, 0});
    drop->RareItemDrop({0, 0});
    // The drops add the hidden items back, which brings the storage to the counts the server sent,
    // without a second read.
    EXPECT_EQ(count(9, 1, 0), 4);
    EXPECT_EQ(count(9, 1, 1), 7);
    EXPECT_EQ(count(9, 1, 2), 3);
}

TEST_F(RareDropTest, StorageReadWithoutAQueueChangesNothing)
{
    CSNGRareItemDrop::destroyInstance();
    // The pointer would dangle after the destruction. TearDown destroys the instance once more,
    // which has to work when there is none.
    drop = nullptr;
    ASSERT_TRUE(storage->setStorage("<RSLT Result=\"1\"><MaterialStorageInfo>"
                                    "<MT CID=\"70\" T=\"9\" S=\"1\" F=\"0\" C=\"4\"/></MaterialStorageInfo></RSLT>"));
    EXPECT_EQ(count(9, 1, 0), 4);
    // The read looks for the queue without creating one; getInstance in its place would leave a
    // new instance behind.
    EXPECT_EQ(CSNGRareItemDrop::peekInstance(), nullptr);
}

} // namespace
