#pragma once

namespace engine {
class Ref;
}

// Told which row's button of the coin shop was tapped: the sender carries the row index.
class KZshopCellDelegate {
public:
    virtual ~KZshopCellDelegate() = default;
    virtual void OnBuyCoin(engine::Ref* /*sender*/) {}
};
