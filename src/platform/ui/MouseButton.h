#pragma once
// The platform's mouse buttons, as its mouse events name them.
#include <Qt>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The platform's button for a Qt button; Qt's other buttons count as the middle one.
constexpr TMouseButton MouseButtonFromQt(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? mbLeft : button == Qt::RightButton ? mbRight : mbMiddle;
}
