#pragma once
// The window's stored place and size on the screen, as the tests hold the window to it (and as
// the platform's tests place a form of their own). tests/support/stored-place.sh has the same for
// the shell tests.
#include <QRect>

inline constexpr QRect storedPlace{164, 149, 522, 241};

// Gives a form the stored place, as the window's layout gives it to the window.
template <typename Form>
void placeAtStoredPlace(Form& form)
{
    form.setPlacement(storedPlace.left(), storedPlace.top(), storedPlace.width(), storedPlace.height());
}
