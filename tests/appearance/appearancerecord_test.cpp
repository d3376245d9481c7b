/*
 * Checks the built-in appearance record and the helpers that turn one colour integer into red,
 * green and blue bytes and back. The record is a flat list of 19 strings. fill must write into an
 * ItemList exactly what builtin returns, and leave nothing selected. The position helpers say
 * where each target's colour and components sit in that list. The colour cases go both ways, and
 * the last test shows that splitting looks only at the low 24 bits.
 */
#include "appearance/appearancerecord.h"
#include "appearance/appearancewindowmodel.h"

#include <gtest/gtest.h>

TEST(AppearanceRecord, BuiltInContent) {
    const QStringList expected{QStringLiteral("всичко това е за управление на цветове"),
                               QStringLiteral("Times New Roman"),
                               "12",
                               "128",
                               "128",
                               "0",
                               "0",
                               "16777215",
                               "0",
                               "128",
                               "0",
                               "8",
                               "8",
                               "0",
                               "0",
                               "192",
                               "192",
                               "0",
                               "0"};
    EXPECT_EQ(AppearanceRecord::builtin(), expected);

    ItemList record;
    AppearanceRecord::fill(record);
    EXPECT_EQ(record.toStringList(), expected);
    EXPECT_EQ(record.count(), AppearanceRecord::Size);
    EXPECT_EQ(record.selected(), -1);
}

TEST(AppearanceRecord, PositionsOfTargets) {
    // The expected positions fit colourPosition(t) = 3 + 4t and componentPosition(t, c) =
    // colourPosition(t) + 1 + c. Target 1, component 0 gives 7 + 1 + 0 = 8, and target 3,
    // component 2 gives 15 + 1 + 2 = 18.
    EXPECT_EQ(AppearanceRecord::colourPosition(0), 3);
    EXPECT_EQ(AppearanceRecord::colourPosition(3), 15);
    EXPECT_EQ(AppearanceRecord::componentPosition(1, 0), 8);
    EXPECT_EQ(AppearanceRecord::componentPosition(3, 2), 18);
}

TEST(ColourValues, SplitJoinAndCaption) {
    struct Case {
        std::int32_t colour;
        Rgb rgb;
        const char* caption;
    };
    // Each case is checked both ways, so joinColour must exactly undo splitColour. Red is the
    // lowest byte: 51328 is 128 + 200 × 256, which gives {128, 200, 0}. The caption prints hex
    // without leading zeros, so 192 reads /HC0 and 658188 reads /HA0B0C.
    const Case cases[] = {
        {0, {0, 0, 0}, "Цвят в 10/16-тичен код = 0 /H0"},
        {8421504, {128, 128, 128}, "Цвят в 10/16-тичен код = 8421504 /H808080"},
        {16777215, {255, 255, 255}, "Цвят в 10/16-тичен код = 16777215 /HFFFFFF"},
        {51328, {128, 200, 0}, "Цвят в 10/16-тичен код = 51328 /HC880"},
        {192, {192, 0, 0}, "Цвят в 10/16-тичен код = 192 /HC0"},
        {65536 * 10 + 256 * 11 + 12, {12, 11, 10}, "Цвят в 10/16-тичен код = 658188 /HA0B0C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(splitColour(c.colour), c.rgb);
        EXPECT_EQ(joinColour(c.rgb), c.colour);
        EXPECT_EQ(colourCaption(c.colour), QString::fromUtf8(c.caption));
    }
}

TEST(ColourValues, BitsAboveTheColourAreIgnoredWhenSplitting) {
    // Only the low three bytes count. 0x7F123456 keeps 0x56, 0x34 and 0x12, and -1, with every bit
    // set, splits to white.
    EXPECT_EQ(splitColour(0x7F123456), (Rgb{0x56, 0x34, 0x12}));
    EXPECT_EQ(splitColour(static_cast<std::int32_t>(0xFF000000u)), (Rgb{0, 0, 0}));
    EXPECT_EQ(splitColour(-1), (Rgb{255, 255, 255}));
}
