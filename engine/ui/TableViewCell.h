#pragma once

#include <climits>

#include "engine/core/Node.h"

namespace engine {

// One row of a table view. The table tells it which row it shows; cells scrolled out of view
// are kept for reuse and given to the data source again through dequeueCell().
class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = UINT_MAX;

    static TableViewCell* create();

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    // Forgets the row, as the table does when it puts the cell aside.
    virtual void reset() { idx_ = kInvalidIndex; }

private:
    unsigned idx_ = kInvalidIndex;
};

}  // namespace engine
