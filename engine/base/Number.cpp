/*
 * Wraps plain values as autoreleased objects so that containers of Ref can hold them; a caller
 * that keeps one must retain it.
 */
#include "engine/base/Number.h"

namespace engine {

Integer* Integer::create(long long value) {
    auto* object = new Integer(value);
    object->autorelease();
    return object;
}

Double* Double::create(double value) {
    auto* object = new Double(value);
    object->autorelease();
    return object;
}

Bool* Bool::create(bool value) {
    auto* object = new Bool(value);
    object->autorelease();
    return object;
}

}  // namespace engine
