#pragma once
// The engine's reference load of the benchmarks: sprites that each run an endless move-and-fade
// action, laid out in rows of 80.
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace bench {

inline void addMovingSprites(engine::Node* parent, int count)
{
    using namespace engine;
    Texture2D* texture = TextureCache::instance().addTexture("bench:white", 32, 32);
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(static_cast<float>(i % 80) * 10.0f, static_cast<float>(i / 80) * 10.0f);
        s->setZOrder(i % 7);
        auto* move = MoveBy::create(0.5f + static_cast<float>(i % 5) * 0.1f, Point{20, 10});
        auto* there = Spawn::create(move, FadeTo::create(0.5f, 128));
        auto* back = Spawn::create(move->reverse(), FadeTo::create(0.5f, 255));
        s->runAction(RepeatForever::create(Sequence::create(there, back)));
        parent->addChild(s);
    }
}

} // namespace bench
