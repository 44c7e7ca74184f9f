#pragma once

namespace engine {

class ScrollView;

// Told when a scroll view's content moves or is zoomed.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
    virtual void scrollViewDidZoom(ScrollView* /*view*/) {}
};

}  // namespace engine
