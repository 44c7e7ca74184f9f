#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A button that steps through several items (off / on, say), showing one at a time. Each
// activation selects the next item, wrapping round, and then calls the callback, which reads
// the new index.
class MenuItemToggle : public MenuItem {
public:
    // Null without items; null entries are skipped.
    static MenuItemToggle* create(Callback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);
    bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }
    // Shows the item at index; an index out of range is ignored.
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> items_;
    std::size_t selectedIndex_ = 0;
    MenuItem* shown_ = nullptr;
};

}  // namespace engine
