#pragma once
// Points and boxes in a control's own pixels, shared by every backend. A box runs from its left
// and top edges to its right and bottom edges, which lie just outside it: the box (2, 2)-(5, 4)
// covers columns 2, 3 and 4 of rows 2 and 3, and a box whose right edge is not past its left
// one covers nothing. That is how a window system's rectangles count, so a box goes to either
// backend unchanged.

struct Point {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;  // the first column past the box
    int bottom = 0;  // the first row past the box

    // The box of the given size with its top-left pixel at (left, top).
    static constexpr Rect sized(int left, int top, int width, int height)
    {
        return {left, top, left + width, top + height};
    }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(const Point& p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Each edge moved by its own amount; (1, 1, -1, -1) takes a ring of one pixel off the box.
    constexpr Rect adjusted(int dl, int dt, int dr, int db) const
    {
        return {left + dl, top + dt, right + dr, bottom + db};
    }
    constexpr Rect translated(int dx, int dy) const { return adjusted(dx, dy, dx, dy); }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A control's size, in pixels.
struct Size {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Size&, const Size&) = default;
};
