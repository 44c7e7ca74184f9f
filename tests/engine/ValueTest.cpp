/*
 * Checks how numbers are read from text and from boxed values, and how the containers count
 * references to what they hold. Objects from create() belong to the current AutoreleasePool, so
 * the tests that make them open a pool of their own first. A container adds its own reference on
 * top of the pool's, and the expected counts follow from that.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/TextToNumber.h"

namespace engine {
namespace {

TEST(TextToNumber, FollowsTheCLibraryLeadingNumberRules) {
    struct Case {
        const char* text;
        int asInt;
        long long asLongLong;
        double asDouble;
    };
    // The integer readers stop at the first character that cannot continue an integer, so "1e3"
    // gives 1 while the double reader gives 1000. 99999999999 fits a long long but is clamped to
    // the largest int.
    const Case cases[] = {
        {"42", 42, 42, 42.0},
        {"  -17abc", -17, -17, -17.0},
        {"+8", 8, 8, 8.0},
        {"3.75", 3, 3, 3.75},
        {"abc", 0, 0, 0.0},
        {"", 0, 0, 0.0},
        {"1e3", 1, 1, 1000.0},
        {"99999999999", 2147483647, 99999999999LL, 99999999999.0},
        {"-99999999999", -2147483647 - 1, -99999999999LL, -99999999999.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textToInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(textToLongLong(c.text), c.asLongLong) << c.text;
        EXPECT_DOUBLE_EQ(textToDouble(c.text), c.asDouble) << c.text;
    }
}

TEST(AutoreleasePool, AScopedPoolMadeBeforeTheProcessPoolStillCollects) {
    // The scoped pool exists before anything has asked for the process-wide one.
    AutoreleasePool pool;
    auto* text = String::create("held");
    EXPECT_EQ(&AutoreleasePool::current(), &pool);
    EXPECT_TRUE(pool.contains(text));
    // Brings the count to 2, the pool's reference and this one. The drain takes the pool's away
    // and leaves 1; without this line the object would be gone before its count is read.
    text->retain();
    pool.drain();
    EXPECT_EQ(text->getReferenceCount(), 1);
    text->release();
}

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace) {
    AutoreleasePool pool;
    auto* dictionary = Dictionary::create();
    dictionary->setObject(String::create("a"), "first");
    dictionary->setObject(Integer::create(2), "second");
    dictionary->setObject(String::create("c"), "first");
    dictionary->setObject(Bool::create(true), 7);

    ASSERT_EQ(dictionary->count(), 3u);
    // The second setObject for "first" swaps the value but keeps the key's place, so four calls
    // leave three entries and "first" still leads.
    EXPECT_EQ(std::get<std::string>(dictionary->allKeys()[0]), "first");
    EXPECT_EQ(dictionary->stringForKey("first"), "c");
    EXPECT_EQ(dictionary->intForKey("second"), 2);
    EXPECT_EQ(dictionary->stringForKey("second"), "2");
    EXPECT_NE(dictionary->objectForKey(7), nullptr);
    // Integer and text keys are separate: an entry under 7 is not found under "7".
    EXPECT_EQ(dictionary->objectForKey("7"), nullptr);

    dictionary->removeObjectForKey("first");
    EXPECT_EQ(dictionary->count(), 2u);
    EXPECT_EQ(dictionary->intForKey("second"), 2);
    EXPECT_EQ(dictionary->intForKey("missing", -1), -1);
}

// Level and weapon files are read with intForKey, so whatever number a file holds must come out
// as a sane int: reals truncated toward zero, anything beyond int clamped, NaN as 0.
TEST(Dictionary, IntForKeyNarrowsEveryKindOfNumberSafely) {
    AutoreleasePool pool;
    struct Case {
        Ref* value;
        int expected;
    };
    // The pool above owns these raw pointers until the test ends. Text follows the leading integer
    // rule, so the string "1e300" gives 1 while the double 1e300 is clamped to INT_MAX.
    const Case cases[] = {
        {Double::create(3.9), 3},
        {Double::create(-3.9), -3},
        {Double::create(1e300), INT_MAX},
        {Double::create(-1e300), INT_MIN},
        {Double::create(std::numeric_limits<double>::infinity()), INT_MAX},
        {Double::create(std::numeric_limits<double>::quiet_NaN()), 0},
        {Double::create(2147483647.5), INT_MAX},
        {Integer::create(99999999999LL), INT_MAX},
        {Integer::create(-99999999999LL), INT_MIN},
        {Integer::create(-7), -7},
        {String::create("1e300"), 1},
        {String::create("99999999999"), INT_MAX},
        {Bool::create(true), 1},
    };
    for (const Case& c : cases) {
        auto* dictionary = Dictionary::create();
        dictionary->setObject(c.value, "n");
        // No case expects the default of -5, so a value wrongly treated as missing would fail.
        EXPECT_EQ(dictionary->intForKey("n", -5), c.expected) << valueToString(c.value);
    }
}

TEST(Array, IgnoresOutOfRangeIndexesAndRetainsItsObjects) {
    AutoreleasePool pool;
    auto* array = Array::create();
    auto* text = String::create("x");
    array->addObject(text);
    // One reference is the pool's and one the array's.
    EXPECT_EQ(text->getReferenceCount(), 2);
    EXPECT_EQ(array->objectAtIndex(5), nullptr);
    // With a single element, index 5 is out of range and the call must change nothing.
    array->removeObjectAtIndex(5);
    array->insertObject(Integer::create(1), 0);
    EXPECT_EQ(array->indexOfObject(text), 1u);
    array->removeObject(text);
    // Only the pool's reference is left, which keeps the text valid for the next check.
    EXPECT_EQ(text->getReferenceCount(), 1);
    EXPECT_FALSE(array->containsObject(text));
}

}  // namespace
}  // namespace engine
