#pragma once

#include <QPointF>

class View;
class Window;

// Stand-in for the kit's Touch::hitView / Touch::isVisibleToUser until they
// land; the same signatures, so that switching is a change of namespace.
namespace JourneyTouch {

View* hitView(Window* window, const QPointF& windowPoint);
bool isVisibleToUser(View* view);

}  // namespace JourneyTouch
