// The GDI drawing surface paints into a 32-bit DIB section, whose pixels the tests read: each
// shape covers the pixels the surface promises, and no paint leaves a GDI object behind.

#include "platform/win32/GdiCanvas.h"
#include "tests/platform/win32/GdiObjectCount.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// Paints through GdiCanvas into a small bitmap in memory and compares its pixels with what each
// shape should cover. Bitmap owns the device context and the pixels, the fixture puts a canvas on
// that context, and nothingPaintedOutside scans for stray paint. This colour is the untouched
// ground, so a pixel counts as painted only when it differs from white, and the shapes are drawn
// in other colours. The later tests look at the context's state and at the process's GDI object
// count instead of pixels.
constexpr TColor paper = clWhite;

// A memory device context with a white 32-bit top-down bitmap of its own.
class Bitmap {
public:
    Bitmap(int width, int height) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down: row 0 first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        // The bitmap selected before is kept, because the destructor has to put it back.
        previous_ = SelectObject(dc_, bitmap_);
        clear();
    }
    ~Bitmap()
    {
        // The order matters: GDI does not delete a bitmap that is still selected into a device
        // context, so the old one goes back first.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // SetUp asserts this before a test body runs, but the constructor has already written through
    // bits_ by then.
    bool valid() const { return dc_ && bitmap_ && bits_; }

    void clear()
    {
        // GDI may batch its drawing calls; flushing first keeps an earlier, still pending one from
        // landing on top of the cleared pixels.
        GdiFlush();
        for (int i = 0; i < width_ * height_; ++i)
            bits_[i] = 0xFFFFFF;
    }
    TColor at(int x, int y) const
    {
        GdiFlush();
        // A 32-bit BI_RGB pixel reads as 0x00RRGGBB, so 0x00FF0000 gives (255, 0, 0). Rows need no
        // padding at four bytes a pixel, which is why y * width_ + x finds the pixel; x and y are
        // not range-checked.
        const std::uint32_t p = bits_[y * width_ + x];
        return TColor(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
    }
    // Paint in the ground's own white goes unnoticed here, so shapes under test need another
    // colour.
    bool painted(int x, int y) const { return !(at(x, y) == paper); }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

std::string describe(const TColor& c)
{
    if (!c.isValid())
        return "none";
    return "(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " + std::to_string(c.blue())
           + ")";
}

// Every pixel painted lies inside box; a message names the first that does not.
::testing::AssertionResult nothingPaintedOutside(const Bitmap& bitmap, const Rect& box)
{
    // An empty box contains no pixel, so passing Rect{} turns this into a check that nothing was
    // painted at all.
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (!box.contains({x, y}) && bitmap.painted(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") outside the box is " << describe(bitmap.at(x, y));
    return ::testing::AssertionSuccess();
}

class GdiCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bitmap.valid()); }

    Bitmap bitmap{40, 30};
    // Must stay below bitmap: members are built in order of declaration, and the canvas needs the
    // device context to exist.
    GdiCanvas canvas{bitmap.dc()};
};

struct Box {
    const char* name;
    Rect box;
};

// Joins the canvas fixture with a parameter, so each box gets a fresh white bitmap and a test name
// of its own.
class FillRectBoxes : public GdiCanvasTest, public ::testing::WithParamInterface<Box> {};

TEST_P(FillRectBoxes, PaintsExactlyTheBox)
{
    const Rect box = GetParam().box;
    canvas.setPen(clBlue, 3);  // neither pen nor brush has a say
    canvas.setBrush(clYellow);
    canvas.fillRect(box, clRed);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            ASSERT_EQ(bitmap.at(x, y), box.contains({x, y}) ? clRed : paper)
                << "at (" << x << ", " << y << ")";
}

// The right and bottom edges are exclusive. The last two boxes therefore contain no pixel, one
// with left equal to right and one with its edges reversed, and the whole bitmap must stay white
// for them.
INSTANTIATE_TEST_SUITE_P(Boxes, FillRectBoxes,
                         ::testing::Values(Box{"inside", Rect::sized(3, 4, 7, 5)},
                                           Box{"one_pixel", Rect::sized(10, 10, 1, 1)},
                                           Box{"one_row", Rect::sized(0, 29, 40, 1)},
                                           Box{"whole_bitmap", Rect::sized(0, 0, 40, 30)},
                                           Box{"empty", Rect{12, 12, 12, 20}},
                                           Box{"turned_inside_out", Rect{20, 20, 10, 10}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GdiCanvasTest, FillRectWithoutColourPaintsNothing)
{
    canvas.fillRect(Rect::sized(0, 0, 40, 30), clNone);
    EXPECT_TRUE(nothingPaintedOutside(bitmap, Rect{}));
}

TEST_F(GdiCanvasTest, RectangleIsAnOutlineRingAroundTheBrush)
{
    const Rect box = Rect::sized(5, 6, 12, 9);
    canvas.setPen(clNavy);
    canvas.setBrush(clYellow);
    canvas.rectangle(box);
    // The box covers columns 5 to 16 and rows 6 to 14; shrunk by one on each side it covers 6 to
    // 15 and 7 to 13, which leaves a ring one pixel wide for the pen.
    const Rect inside = box.adjusted(1, 1, -1, -1);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            ASSERT_EQ(bitmap.at(x, y), inside.contains({x, y}) ? clYellow : clNavy)
                << "at (" << x << ", " << y << ")";
    EXPECT_TRUE(nothingPaintedOutside(bitmap, box));
}

TEST_F(GdiCanvasTest, RectangleWithoutPenFillsTheWholeBox)
{
    const Rect box = Rect::sized(5, 6, 12, 9);
    canvas.setPen(clNone);
    canvas.setBrush(clMaroon);
    canvas.rectangle(box);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            ASSERT_EQ(bitmap.at(x, y), clMaroon) << "at (" << x << ", " << y << ")";
    EXPECT_TRUE(nothingPaintedOutside(bitmap, box));
}

TEST_F(GdiCanvasTest, WidePenStaysInsideTheBox)
{
    const Rect box = Rect::sized(5, 6, 20, 15);
    canvas.setPen(clPurple, 3);
    canvas.setBrush(clNone);
    canvas.rectangle(box);
    EXPECT_TRUE(nothingPaintedOutside(bitmap, box));
    // With box.left at 5, columns 5, 6 and 7 are purple and column 8 is still paper. Row 13 is far
    // enough from the top and bottom rims to show the left one alone.
    EXPECT_EQ(bitmap.at(box.left + 2, box.top + 7), clPurple);  // three columns of rim
    EXPECT_EQ(bitmap.at(box.left + 3, box.top + 7), paper);
}

struct EllipseCase {
    const char* name;
    TColor pen;
    TColor brush;
};

class Ellipses : public GdiCanvasTest, public ::testing::WithParamInterface<EllipseCase> {};

TEST_P(Ellipses, StaysInsideItsBoxTouchesItsEdgesAndCoversItsCentre)
{
    const Rect box = Rect::sized(4, 3, 31, 21);
    canvas.setPen(GetParam().pen);
    canvas.setBrush(GetParam().brush);
    canvas.ellipse(box);
    EXPECT_TRUE(nothingPaintedOutside(bitmap, box));
    // Without a pen the brush reaches the edge itself, so the edge pixels are expected in the
    // brush's colour.
    const TColor rim = GetParam().pen.isValid() ? GetParam().pen : GetParam().brush;
    // The odd sizes 31 and 21 give the box an exact middle pixel: 4 + 15 = 19 across and 3 + 10 =
    // 13 down.
    const int midX = box.left + box.width() / 2, midY = box.top + box.height() / 2;
    EXPECT_EQ(bitmap.at(midX, box.top), rim) << "top edge";
    EXPECT_EQ(bitmap.at(midX, box.bottom - 1), rim) << "bottom edge";
    EXPECT_EQ(bitmap.at(box.left, midY), rim) << "left edge";
    EXPECT_EQ(bitmap.at(box.right - 1, midY), rim) << "right edge";
    EXPECT_EQ(bitmap.at(midX, midY), GetParam().brush.isValid() ? GetParam().brush : paper) << "centre";
    EXPECT_FALSE(bitmap.painted(box.left, box.top)) << "corner";
}

INSTANTIATE_TEST_SUITE_P(PenAndBrush, Ellipses,
                         ::testing::Values(EllipseCase{"outlined_and_filled", clBlack, clRed},
                                           EllipseCase{"filled_without_outline", clNone, clAqua},
                                           EllipseCase{"outline_only", clBlue, clNone}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GdiCanvasTest, ArcRunsCounterClockwiseFromThreeOClockInsideItsBox)
{
    const Rect box = Rect::sized(4, 4, 30, 22);
    canvas.setPen(clRed, 2);
    canvas.setBrush(clYellow);  // an arc is never filled
    canvas.arc(box, 0, 90);
    EXPECT_TRUE(nothingPaintedOutside(bitmap, box));
    const int midX = box.left + box.width() / 2, midY = box.top + box.height() / 2;
    int upperRight = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.painted(x, y)) {
                EXPECT_EQ(bitmap.at(x, y), clRed) << "at (" << x << ", " << y << ")";
                // The middle is (19, 15), so paint may start at column 18; the extra column on the
                // left leaves room for the width of the pen at twelve o'clock.
                EXPECT_TRUE(x >= midX - 1 && y <= midY)
                    << "(" << x << ", " << y << ") is not on the upper right";
                ++upperRight;
            }
    // The checks in the loop pass when nothing is painted, so this asks for more than 15 painted
    // pixels.
    EXPECT_GT(upperRight, box.width() / 2) << "the quarter is drawn";
    EXPECT_EQ(bitmap.at(midX, box.top), clRed) << "it reaches twelve o'clock";
    EXPECT_EQ(bitmap.at(midX, box.top + 1), clRed) << "a 2-pixel rim";
}

TEST_F(GdiCanvasTest, NegativeSpanRunsClockwise)
{
    const Rect box = Rect::sized(4, 4, 30, 22);
    canvas.setPen(clBlue);
    canvas.arc(box, 0, -90);
    const int midY = box.top + box.height() / 2;
    bool lower = false;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.painted(x, y)) {
                // A clockwise quarter from three o'clock sinks towards six, so with midY at 15
                // paint may begin at row 14 but no higher. A span taken the other way round would
                // climb to the top and fail here.
                EXPECT_GE(y, midY - 1) << "(" << x << ", " << y << ") is above three o'clock";
                lower = true;
            }
    EXPECT_TRUE(lower);
}

TEST_F(GdiCanvasTest, PolygonFillsInsideAndCoversItsCorners)
{
    const std::array<Point, 3> corners{Point{5, 5}, Point{30, 5}, Point{5, 25}};
    canvas.setPen(clNavy);
    canvas.setBrush(clYellow);
    canvas.polygon(corners);
    for (const Point& p : corners)
        EXPECT_EQ(bitmap.at(p.x, p.y), clNavy) << "corner (" << p.x << ", " << p.y << ")";
    // The long side runs from (30, 5) to (5, 25). At row 10 it lies near column 24, so (10, 10) is
    // inside; at row 20 it lies near column 11, so (25, 20) is outside.
    EXPECT_EQ(bitmap.at(10, 10), clYellow);
    EXPECT_FALSE(bitmap.painted(25, 20)) << "beyond the long side";
    EXPECT_TRUE(nothingPaintedOutside(bitmap, Rect{5, 5, 31, 26}))
        << "the points' bounds, right and bottom included";
}

// Shared by the text tests, whose limits are written in terms of its height of 13. It has no
// colour of its own; textOut is given one separately.
const FontSpec caption{"Verdana", -13, true, clNone};

TEST_F(GdiCanvasTest, TextExtentIsSensible)
{
    const TextExtent one = canvas.textExtent("C", caption);
    const TextExtent word = canvas.textExtent("CHOOSE", caption);
    const TextExtent none = canvas.textExtent("", caption);
    EXPECT_GT(one.width, 0);
    // The limits are loose on purpose of the font: six letters must be wider than three times the
    // first one, yet narrower than six squares of the character height, 78 pixels.
    EXPECT_GT(word.width, 3 * one.width);
    EXPECT_LT(word.width, 6 * 13);
    EXPECT_EQ(none.width, 0);
    EXPECT_GE(word.height, 13);  // the character height, and the descent below it
    EXPECT_LT(word.height, 2 * 13);
    EXPECT_GT(word.ascent, word.height / 2);
    EXPECT_LT(word.ascent, word.height);
    // An empty string has no width but keeps the height of a line, so a layout that uses the
    // height does not collapse for an empty text.
    EXPECT_EQ(none.height, word.height);
    const TextExtent larger = canvas.textExtent("CHOOSE", FontSpec{"Verdana", -26, true, clNone});
    // Twice the character height should give about twice the width; half as much again is
    // demanded, which leaves room for hinting and rounding.
    EXPECT_GT(larger.width, word.width * 3 / 2);
}

TEST_F(GdiCanvasTest, TextOutPaintsGlyphsOnlyInsideItsCell)
{
    const Point at{4, 6};
    const TextExtent extent = canvas.textExtent("CHOOSE", caption);
    canvas.textOut(at, "CHOOSE", caption, clRed);
    EXPECT_TRUE(nothingPaintedOutside(bitmap, Rect::sized(at.x, at.y, extent.width, extent.height)));
    int red = 0, inCell = 0;
    for (int y = at.y; y < at.y + extent.height; ++y)
        for (int x = at.x; x < at.x + extent.width; ++x) {
            // Smoothed glyph edges blend with the paper and miss the exact colour, so pure red
            // pixels and merely painted ones are counted apart.
            red += bitmap.at(x, y) == clRed ? 1 : 0;
            inCell += bitmap.painted(x, y) ? 1 : 0;
        }
    EXPECT_GT(red, 20) << "the glyphs' cores are in the colour";
    EXPECT_LT(inCell, extent.width * extent.height / 2) << "no background behind the glyphs";
}

TEST_F(GdiCanvasTest, LeavesTheDeviceContextAsItFoundIt)
{
    const HDC dc = bitmap.dc();
    // A colour unlike the default black, so a canvas that resets the text colour instead of
    // restoring it is caught.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    SetArcDirection(dc, AD_COUNTERCLOCKWISE);
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN), brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    canvas.setPen(clRed, 2);
    canvas.setBrush(clBlue);
    canvas.ellipse(Rect::sized(0, 0, 10, 10));
    // The negative span makes this arc run clockwise, against the direction set above; a direction
    // changed for it and not put back would show at the end.
    canvas.arc(Rect::sized(0, 0, 10, 10), 90, -180);
    canvas.textOut({0, 0}, "x", caption, clRed);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetArcDirection(dc), AD_COUNTERCLOCKWISE);
}

// Every operation with every kind of pen and brush, as a control's paint would call them.
void paintEverything(Canvas& canvas, int round)
{
    const std::array<Point, 4> corners{Point{1, 1}, Point{20, 2}, Point{18, 20}, Point{2, 18}};
    canvas.fillRect(Rect::sized(0, 0, 40, 30), clSilver);
    // The pen is missing in odd rounds and the brush in rounds divisible by three, so the mixes
    // repeat every six rounds. Round 4 has a black pen of width 2 and a red brush; round 3 has
    // neither.
    canvas.setPen(round % 2 ? clNone : clBlack, 1 + round % 3);
    canvas.setBrush(round % 3 ? clRed : clNone);
    canvas.rectangle(Rect::sized(2, 2, 20, 10));
    canvas.ellipse(Rect::sized(5, 5, 25, 20));
    // The span falls from 120 to -119 over 240 rounds, so a long run takes in both directions and,
    // at round 120, a span of zero.
    canvas.arc(Rect::sized(5, 5, 25, 20), round % 360, 120 - round % 240);
    canvas.polygon(corners);
    canvas.textOut({3, 3}, "CHOOSE", caption, clNavy);
    (void)canvas.textExtent("CLEAR", caption);
}

TEST_F(GdiCanvasTest, AThousandPaintsLeaveNoGdiObjectBehind)
{
    paintEverything(canvas, 0);  // anything made once per process (a font's cache) is made now
    const int before = gdiObjectCount();
    // A count of -1 before and after would compare equal and let the test pass without having
    // measured anything.
    ASSERT_GE(before, 0) << "neither GetGuiResources nor the handle table counts GDI objects here";
    for (int round = 0; round < 1000; ++round)
        paintEverything(canvas, round);
    // An exact match, so even a single object left over from the thousand rounds fails the test.
    EXPECT_EQ(gdiObjectCount(), before);
}

TEST(GdiObjectCount, SeesAnObjectThatIsNotDeleted)
{
    const int before = gdiObjectCount();
    ASSERT_GE(before, 0);
    // Keeps one brush alive on purpose to prove that the counter notices a single object; without
    // this, the equal counts in the test above would mean little.
    HBRUSH leaked = CreateSolidBrush(RGB(9, 9, 9));
    EXPECT_EQ(gdiObjectCount(), before + 1);
    DeleteObject(leaked);
    EXPECT_EQ(gdiObjectCount(), before);
}

}  // namespace
