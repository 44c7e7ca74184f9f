#pragma once

// Told the pager's page whenever it is set.
class SHIndicatorDelegate {
public:
    virtual ~SHIndicatorDelegate() = default;
    virtual void gotoPage(int /*page*/) {}
};
