// The line gradient as plain stripes: where each stripe starts and which colour it gets.
#include "decorations/Gradient.h"
#include "platform/qt/QtCanvas.h"
#include "tests/support/StripeRows.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable colours in failure messages.
void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

namespace {

const std::vector<TColor> bannerKeys{clNavy, clBlue, clAqua, clBlue, clNavy};
const std::vector<TColor> mainAreaKeys{clGray, clWhite, clSilver, clWhite, clBlack};

// The colour that the stripes give to one row; invalid when no stripe covers it.
TColor colorAtRow(const std::vector<Stripe>& stripes, int row)
{
    for (const Stripe& s : stripes)
        if (row >= s.top && row < s.top + s.height)
            return s.color;
    return {};
}

TColor grey(int v)
{
    return TColor(v, v, v);
}

// One stated row range of one of the window's two backgrounds, with the settings it is drawn from.
struct BackgroundRows {
    const char* background;
    int height;
    const std::vector<TColor>* keys;
    int colorCount;
    StripeRows rows;
};

void PrintTo(const BackgroundRows& r, std::ostream* os)
{
    *os << r.background << " " << r.rows.name;
}

std::vector<BackgroundRows> backgroundRows()
{
    std::vector<BackgroundRows> all;
    for (const StripeRows& r : bannerStripeRows())
        all.push_back({"Background1", 40, &bannerKeys, 4, r});
    for (const StripeRows& r : mainAreaStripeRows())
        all.push_back({"Background2", 181, &mainAreaKeys, 3, r});
    return all;
}

class BackgroundGradient : public ::testing::TestWithParam<BackgroundRows> {};

TEST_P(BackgroundGradient, RowsHaveTheirColour)
{
    const BackgroundRows& expected = GetParam();
    const auto stripes = lineGradientStripes(expected.height, 3, *expected.keys, expected.colorCount);
    for (int row = expected.rows.firstRow; row <= expected.rows.lastRow; ++row)
        EXPECT_EQ(colorAtRow(stripes, row), expected.rows.colour) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Window, BackgroundGradient, ::testing::ValuesIn(backgroundRows()),
                         [](const auto& row) {
                             return std::string(row.param.background) + "_" + row.param.rows.name;
                         });

TEST(LineGradient, StripesCoverEveryRowOnceAndTheEdgeCutsTheLast)
{
    const auto stripes = lineGradientStripes(40, 3, bannerKeys, 4);
    ASSERT_EQ(stripes.size(), 14u);
    int next = 0;
    for (const Stripe& s : stripes) {
        EXPECT_EQ(s.top, next);
        next += s.height;
    }
    EXPECT_EQ(next, 40);
    EXPECT_EQ(stripes.back().height, 1);
}

TEST(LineGradient, MainAreaStaysGreyAndNeverShowsTheUnusedBlackKey)
{
    for (const Stripe& s : lineGradientStripes(181, 3, mainAreaKeys, 3)) {
        EXPECT_EQ(s.color.red(), s.color.green()) << "row " << s.top;
        EXPECT_EQ(s.color.green(), s.color.blue()) << "row " << s.top;
        EXPECT_GE(s.color.red(), 128) << "row " << s.top;
    }
}

TEST(LineGradient, RunningValuesAreNeverResetToAKeyColour)
{
    // Segments of 10 rows with stripes of 3: the segment advances after the stripe at row 9, so
    // the blue channel tops out at 242 and never reaches the key's 255.
    for (const Stripe& s : lineGradientStripes(40, 3, bannerKeys, 4))
        EXPECT_NE(s.color.blue(), 255) << "row " << s.top;
}

TEST(LineGradient, AnOvershootPastTheChannelRangeIsClamped)
{
    // The last of four 10-row segments takes four steps of 3 rows, 1.2 times its span: from white
    // down to black it would end at -51, from black up to white at 306.
    const auto falling = lineGradientStripes(40, 3, {clWhite, clWhite, clWhite, clWhite, clBlack}, 4);
    EXPECT_EQ(colorAtRow(falling, 36), grey(26));  // 25.5, half to even
    EXPECT_EQ(colorAtRow(falling, 39), clBlack);
    const auto rising = lineGradientStripes(40, 3, {clBlack, clBlack, clBlack, clBlack, clWhite}, 4);
    EXPECT_EQ(colorAtRow(rising, 36), grey(230));  // 229.5, half to even
    EXPECT_EQ(colorAtRow(rising, 39), clWhite);
}

TEST(LineGradient, ASingleSegmentStaysInTheFirstColour)
{
    for (const Stripe& s : lineGradientStripes(30, 3, {clRed, clBlue}, 1))
        EXPECT_EQ(s.color, clRed) << "row " << s.top;
}

TEST(LineGradient, SegmentEndsCountFromRowZeroWhenTheAreaStartsLower)
{
    // Rows 1 to 32 with segments of 15 rows: the first segment ends at row 15, so its step is
    // taken six times (after the stripes at rows 1 to 11) before the second segment's begins.
    const std::vector<TColor> keys{TColor(128, 0, 128), TColor(104, 0, 104), TColor(64, 0, 64)};
    const auto stripes = lineGradientStripes(1, 33, 15, 2, keys, 2);
    ASSERT_EQ(stripes.size(), 16u);
    EXPECT_EQ(stripes.front().top, 1);
    EXPECT_EQ(stripes.front().color, TColor(128, 0, 128));
    EXPECT_EQ(stripes.back().top, 31);
    EXPECT_EQ(stripes.back().color, TColor(66, 0, 66));
}

struct Degenerate {
    const char* name;
    int height;
    int lineSize;
    int n;
};

void PrintTo(const Degenerate& d, std::ostream* os)
{
    *os << d.name;
}

class DegenerateArea : public ::testing::TestWithParam<Degenerate> {};

TEST_P(DegenerateArea, GivesNoStripes)
{
    const Degenerate& d = GetParam();
    EXPECT_TRUE(lineGradientStripes(d.height, d.lineSize, bannerKeys, d.n).empty());
}

INSTANTIATE_TEST_SUITE_P(NothingToPaint, DegenerateArea,
                         ::testing::Values(Degenerate{"height_zero", 0, 3, 4},
                                           Degenerate{"negative_height", -5, 3, 4},
                                           Degenerate{"no_segments", 40, 3, 0},
                                           Degenerate{"stripe_of_zero_rows", 40, 0, 4},
                                           Degenerate{"negative_stripe_height", 40, -3, 4}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LineGradient, AnAreaLowerThanItsSegmentCountIsFlatFirstColour)
{
    // Two rows cannot hold four segments; the stripes keep the first key instead of stepping by
    // a division by zero.
    const auto stripes = lineGradientStripes(2, 1, bannerKeys, 4);
    ASSERT_EQ(stripes.size(), 2u);
    for (const Stripe& s : stripes)
        EXPECT_EQ(s.color, clNavy);
}

TEST(LineGradient, PaintsNothingAtWidthOrHeightZero)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(clWhite);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        paintLineGradient(canvas, Rect::sized(0, 0, 0, 20), 3, bannerKeys, 4);
        paintLineGradient(canvas, Rect::sized(0, 0, 20, 0), 3, bannerKeys, 4);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(image.pixelColor(x, y), clWhite) << x << "," << y;
}

TEST(LineGradient, PaintsStripesAcrossTheFullWidthBelowTheAreaTop)
{
    QImage image(30, 50, QImage::Format_RGB32);
    image.fill(clWhite);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        paintLineGradient(canvas, Rect::sized(0, 10, 30, 40), 3, bannerKeys, 4);
    }
    EXPECT_EQ(image.pixelColor(15, 9), clWhite);
    for (int x : {0, 15, 29}) {
        EXPECT_EQ(image.pixelColor(x, 10), TColor(0, 0, 128));
        EXPECT_EQ(image.pixelColor(x, 10 + 18), TColor(0, 230, 242));
        EXPECT_EQ(image.pixelColor(x, 10 + 39), TColor(0, 0, 90));
    }
}

TEST(Gradient, ReportsEveryChangeOfASettingAndOnlyThen)
{
    TGradient gradient;
    int changes = 0;
    gradient.OnChange = [&] { ++changes; };
    gradient.SetLineSize(3);  // the current value
    EXPECT_EQ(changes, 0);
    gradient.SetLineSize(4);
    gradient.SetColorCount(4);
    gradient.SetColor(5, clNavy);
    EXPECT_EQ(changes, 3);
}

TEST(Gradient, IgnoresSettingsThatCannotBePainted)
{
    TGradient gradient;
    gradient.SetLineSize(0);
    gradient.SetLineSize(-2);
    gradient.SetColorCount(0);
    gradient.SetColor(0, clRed);
    gradient.SetColor(6, clRed);
    EXPECT_EQ(gradient.LineSize(), 3);
    EXPECT_EQ(gradient.ColorCount(), 2);
    EXPECT_FALSE(gradient.Color(6).isValid());
    for (int i = 1; i <= 5; ++i)
        EXPECT_NE(gradient.Color(i), clRed);
}

TEST(Gradient, StripesFollowItsSettings)
{
    TGradient gradient;
    gradient.SetLineSize(3);
    gradient.SetColorCount(4);
    for (int i = 1; i <= 5; ++i)
        gradient.SetColor(i, bannerKeys[std::size_t(i - 1)]);
    const auto stripes = gradient.stripes(40);
    EXPECT_EQ(colorAtRow(stripes, 18), TColor(0, 230, 242));
    EXPECT_EQ(colorAtRow(stripes, 39), TColor(0, 0, 90));
}

}  // namespace
