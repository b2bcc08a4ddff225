/*
 * Converts between script text and engine values in three directions. Matches compares a live
 * value with expected text under a tolerance, Parse turns an argument into a value of the kind a
 * member needs, and Format writes a value back as text. Parse returns no value when the text does
 * not fit the kind, and can give the reason through an optional string. The tests need no engine,
 * only tables of values and texts.
 */
#include "app/DriverValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Types.h"

namespace titan {
namespace {

TEST(DriverValueTest, MatchesByKind) {
    struct Case {
        Value actual;
        const char* expected;
        float tolerance;
        bool match;
    };
    // The kind of the actual value decides how the expected text is read. With a tolerance of
    // 1e-4, 0.50005 is 0.00005 away from 0.5 and matches, while 0.5002 is 0.0002 away and does
    // not. For the vector, 3.5 against 3 fails at 1e-4 but passes at 0.6. Parentheses and commas
    // are optional, but an opened parenthesis must be closed. The text "no" is not a bool at all,
    // so it does not match even false.
    const Case cases[] = {
        {Value(3), "3", 1e-4f, true},
        {Value(3), "3.0", 1e-4f, true},
        {Value(3), "4", 1e-4f, false},
        {Value(3), "three", 1e-4f, false},
        {Value(0.5f), "0.50005", 1e-4f, true},
        {Value(0.5f), "0.5002", 1e-4f, false},
        {Value(0.5f), "0.6", 0.2f, true},
        {Value(-1.0f), "-1", 0.0f, true},
        {Value(true), "true", 1e-4f, true},
        {Value(true), "1", 1e-4f, true},
        {Value(false), "true", 1e-4f, false},
        {Value(false), "no", 1e-4f, false},
        {Value("Level 3"), "Level 3", 1e-4f, true},
        {Value("Level 3"), "level 3", 1e-4f, false},
        {Value(""), "", 1e-4f, true},
        {Value(Vector3(1, 2, 3)), "1 2 3", 1e-4f, true},
        {Value(Vector3(1, 2, 3)), "(1, 2, 3)", 1e-4f, true},
        {Value(Vector3(1, 2, 3)), "(1,2,3.00001)", 1e-4f, true},
        {Value(Vector3(1, 2, 3)), "1 2", 1e-4f, false},
        {Value(Vector3(1, 2, 3)), "1 2 3.5", 1e-4f, false},
        {Value(Vector3(1, 2, 3)), "1 2 3.5", 0.6f, true},
        {Value(Vector3(1, 2, 3)), "(1 2 3", 1e-4f, false},
        {Value(Vector2(1, 2)), "1 2", 1e-4f, true},
        {Value(), "null", 1e-4f, true},
        {Value(Ref<Object>()), "null", 1e-4f, true},
        {Value(Ref<Object>()), "Player", 1e-4f, false},
        {Value(ValueList{Value(1), Value(2)}), "[1, 2]", 1e-4f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DriverValue::Matches(c.actual, c.expected, c.tolerance), c.match)
            << c.actual.ToString() << " vs " << c.expected;
}

TEST(DriverValueTest, ParsesArgumentsIntoTheMembersKind) {
    EXPECT_EQ(DriverValue::Parse("12", ValueKind::Int)->AsInt(), 12);
    EXPECT_FALSE(DriverValue::Parse("1.5", ValueKind::Int));  // would silently truncate
    EXPECT_FALSE(DriverValue::Parse("1e12", ValueKind::Int));
    EXPECT_FALSE(DriverValue::Parse("", ValueKind::Int));
    EXPECT_FALSE(DriverValue::Parse("12abc", ValueKind::Float));
    // NaN compares unequal to everything, itself included, so it is refused as an argument.
    EXPECT_FALSE(DriverValue::Parse("nan", ValueKind::Float));
    EXPECT_FLOAT_EQ(*DriverValue::Parse("0.25", ValueKind::Float)->AsFloat(), 0.25f);
    EXPECT_EQ(DriverValue::Parse("false", ValueKind::Bool)->AsBool(), false);
    EXPECT_FALSE(DriverValue::Parse("yes", ValueKind::Bool));
    EXPECT_EQ(DriverValue::Parse("hello world", ValueKind::String)->AsString(), "hello world");
    EXPECT_EQ(DriverValue::Parse("(1, 2, 3)", ValueKind::Vector3)->AsVector3(), Vector3(1, 2, 3));
    EXPECT_FALSE(DriverValue::Parse("1 2", ValueKind::Vector3));
    Quaternion q = *DriverValue::Parse("0 0 0 1", ValueKind::Quaternion)->AsQuaternion();
    // The text gives x, y, z, w and the constructor takes w first, so the 1 at the end of the text
    // becomes the first argument. This is the identity rotation.
    EXPECT_EQ(q, Quaternion(1, 0, 0, 0));
    // The word null parses successfully into a value that holds a null reference, which is
    // different from Parse returning no value.
    EXPECT_TRUE(DriverValue::Parse("null", ValueKind::Object)->AsObject() == nullptr);
    EXPECT_FALSE(DriverValue::Parse("x", ValueKind::Record));
}

// Whole numbers are read exactly, never through a float, and refused with the reason.
TEST(DriverValueTest, IntegersAreReadExactlyOrRefusedWithTheReason) {
    const std::string range = " is out of range for an int (-2147483648 to 2147483647)";
    struct Case {
        const char* text;
        std::optional<int> value;
        std::string why;
    };
    // The smallest int is written as -2147483647 - 1 because C++ reads -2147483648 as a minus
    // applied to 2147483648, which does not fit an int. The text with twenty nines is too big even
    // for 64 bits and must still be reported as out of range, not as malformed. Leading blanks,
    // exponents and hex digits are malformed, whatever number they might stand for.
    const Case cases[] = {
        {"2147483647", 2147483647, ""},
        {"-2147483648", -2147483647 - 1, ""},
        {"16777217", 16777217, ""},  // a float would round it to 16777216
        {"0", 0, ""},
        {"2147483648", std::nullopt, "\"2147483648\"" + range},
        {"-2147483649", std::nullopt, "\"-2147483649\"" + range},
        {"99999999999999999999", std::nullopt, "\"99999999999999999999\"" + range},
        {"1e3", std::nullopt, "\"1e3\" is not a whole number"},
        {"12x", std::nullopt, "\"12x\" is not a whole number"},
        {"1.5", std::nullopt, "\"1.5\" is not a whole number"},
        {"0x10", std::nullopt, "\"0x10\" is not a whole number"},
        {" 5", std::nullopt, "\" 5\" is not a whole number"},
        {"-", std::nullopt, "\"-\" is not a whole number"},
        {"", std::nullopt, "\"\" is not a whole number"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto v = DriverValue::Parse(c.text, ValueKind::Int, &why);
        if (c.value) {
            ASSERT_TRUE(v) << c.text << ": " << why;
            EXPECT_EQ(v->AsInt(), c.value) << c.text;
        } else {
            EXPECT_FALSE(v) << c.text;
            EXPECT_EQ(why, c.why) << c.text;
        }
    }
    std::string why;
    // The largest float is about 3.4e38, so 1e39 is well formed but too large. Exponents are
    // accepted for floats, while the same 1e3 is refused for an int above.
    EXPECT_FALSE(DriverValue::Parse("1e39", ValueKind::Float, &why));
    EXPECT_EQ(why, "\"1e39\" is out of range for a float");
    EXPECT_FLOAT_EQ(*DriverValue::Parse("1e3", ValueKind::Float)->AsFloat(), 1000.0f);
    // Comparisons are exact too: a float cannot tell these apart.
    EXPECT_FALSE(DriverValue::Matches(Value(2147483647), "2147483646"));
    // 16777217 is 2 to the 24th plus 1, the first whole number a float cannot hold. As floats both
    // sides would be 16777216 and would match.
    EXPECT_FALSE(DriverValue::Matches(Value(16777217), "16777216"));
    EXPECT_TRUE(DriverValue::Matches(Value(16777217), "16777217"));
}

// Vectors come out separated by blanks and without parentheses, a form that Parse and Matches
// accept. Floats use a short form, 0.1 and not the longer digits of the stored value, and strings
// inside a list carry no quotes.
TEST(DriverValueTest, FormatsAsAScriptWouldWriteIt) {
    EXPECT_EQ(DriverValue::Format(Value(Vector3(1, 2.5f, -3))), "1 2.5 -3");
    EXPECT_EQ(DriverValue::Format(Value(0.1f)), "0.1");
    EXPECT_EQ(DriverValue::Format(Value(Ref<Object>())), "null");
    EXPECT_EQ(DriverValue::Format(Value(ValueList{Value(1), Value("a")})), "[1, a]");
}

}  // namespace
}  // namespace titan
