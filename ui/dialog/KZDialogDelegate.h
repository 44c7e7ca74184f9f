#pragma once

class KZDialog;

// Hears which button closed an alert: 1 for OK, 2 for Cancel (and the X). Called before the
// alert closes, so it may open another dialog first.
class KZDialogDelegate {
public:
    virtual ~KZDialogDelegate() = default;
    virtual void dialogWillCloseWithButton(KZDialog* /*dialog*/, int /*button*/) {}
};
