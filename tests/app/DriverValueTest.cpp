#include "app/DriverValue.h"

#include <gtest/gtest.h>

namespace titan {
namespace {

TEST(DriverValueTest, MatchesByKind) {
    struct Case {
        Value actual;
        const char* expected;
        float tolerance;
        bool match;
    };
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
    EXPECT_FALSE(DriverValue::Parse("nan", ValueKind::Float));
    EXPECT_FLOAT_EQ(*DriverValue::Parse("0.25", ValueKind::Float)->AsFloat(), 0.25f);
    EXPECT_EQ(DriverValue::Parse("false", ValueKind::Bool)->AsBool(), false);
    EXPECT_FALSE(DriverValue::Parse("yes", ValueKind::Bool));
    EXPECT_EQ(DriverValue::Parse("hello world", ValueKind::String)->AsString(), "hello world");
    EXPECT_EQ(DriverValue::Parse("(1, 2, 3)", ValueKind::Vector3)->AsVector3(), Vector3(1, 2, 3));
    EXPECT_FALSE(DriverValue::Parse("1 2", ValueKind::Vector3));
    Quaternion q = *DriverValue::Parse("0 0 0 1", ValueKind::Quaternion)->AsQuaternion();
    EXPECT_EQ(q, Quaternion(1, 0, 0, 0));
    EXPECT_TRUE(DriverValue::Parse("null", ValueKind::Object)->AsObject() == nullptr);
    EXPECT_FALSE(DriverValue::Parse("x", ValueKind::Record));
}

TEST(DriverValueTest, FormatsAsAScriptWouldWriteIt) {
    EXPECT_EQ(DriverValue::Format(Value(Vector3(1, 2.5f, -3))), "1 2.5 -3");
    EXPECT_EQ(DriverValue::Format(Value(0.1f)), "0.1");
    EXPECT_EQ(DriverValue::Format(Value(Ref<Object>())), "null");
    EXPECT_EQ(DriverValue::Format(Value(ValueList{Value(1), Value("a")})), "[1, a]");
}

}  // namespace
}  // namespace titan
