#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A button made of up to three pictures: normal, selected (while pressed) and disabled. Missing
// pictures fall back to the normal one. The pictures are children laid at the item's origin;
// the item is as large as the normal picture. Colour and opacity cascade to the pictures, so
// tinting the item tints what it shows.
class MenuItemSprite : public MenuItem {
public:
    // Null without a normal picture.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = {});
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Each replaces the picture of that state; null clears it (not for the normal one).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    // Shows the one picture of the current state.
    void updateImagesVisibility();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
