#pragma once
// The to-do list: a panel sliding in from the left with one row per entry kind (icon, text, go
// button); it keeps the entries that the to-do checks add, replace and remove. Built once from
// "Data/UI/popup_todolist.UI".
#include <memory>
#include <string>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQScrollWnd_Optimization;

// One entry.
struct TodoData {
    uint8_t kind = 0;     // 1 to 15, at most one entry per kind
    uint8_t type = 0;     // the subject's object type
    uint8_t subtype = 0;  // its subtype (kind 4: a pet sub-species, kind 5: a count)
    uint8_t frame = 0;    // its frame, also the icon's frame
    std::string sprite;   // the icon sprite
};

class CSNGTodoListWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_todolist.UI".
    enum Ctrl {
        kList = 3,    // scroll list: the entries
        kEmpty = 5,   // label: shown while there is no entry
        kRow = 6,     // scroll row: one entry
    };
    static constexpr const char* kLayout = "Data/UI/popup_todolist.UI";
    static constexpr int kIndex = 248;
    // Above the HUD, whose bottom bar it overlaps.
    static constexpr int kZ = 10;

    CSNGTodoListWnd();
    ~CSNGTodoListWnd() override;

    static CSNGTodoListWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Overwrites the entry of that kind (the last one found), else appends one.
    void insert_TodoData(int kind, int type, int subtype, int frame, const std::string& sprite);
    // Removes the first entry of that kind; nothing when there is none.
    void Delete_TodoData(int kind);
    void setShow_TodoListWnd(bool show);

    const std::vector<std::unique_ptr<TodoData>>& getEntries() const { return m_entries; }
    CZQScrollWnd_Optimization* getList() const { return m_list; }
    void setList(CZQScrollWnd_Optimization* list) { m_list = list; }

    std::string_view kindName() const override { return "CSNGTodoListWnd"; }
    void describe(std::string& out) const override;

private:
    CZQScrollWnd_Optimization* m_list = nullptr;
    std::vector<std::unique_ptr<TodoData>> m_entries;
};

// One row: the entry's icon and text, and its go button.
class CSNGTodoListItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/popup_todolist.UI".
    enum Ctrl {
        kIcon = 1,  // image: the entry's sprite at its frame
        kGo = 2,    // button: takes the player to the task and closes the list
        kText = 4,  // label: what to do
    };
    // The row's text is formed in a buffer of this size.
    static constexpr std::size_t kTextBuffer = 256;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;

    const TodoData* getEntry() const { return m_entry; }
    CZQImageWnd* getImage() const { return m_image; }
    CZQLabelTTFWnd* getTextLabel() const { return m_text; }
    // The row text of an entry.
    static std::string entryText(const TodoData& entry);

    std::string_view kindName() const override { return "CSNGTodoListItemWnd"; }

private:
    CZQImageWnd* m_image = nullptr;
    CZQLabelTTFWnd* m_text = nullptr;
    const TodoData* m_entry = nullptr;
};
