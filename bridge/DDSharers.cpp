/*
 * Forwards sharing, photo and exit requests straight to the back end, keeping no state.
 */
#include "bridge/DDSharers.h"

#include "bridge/DDBridge.h"

void DDSharers::showExitConfirmDlg() {
    DDBridge::backend().showExitConfirmDlg();
}

void DDSharers::shareByEmailWithFile(const char* file, const char* subject, const char* body) {
    DDBridge::backend().shareByEmailWithFile(file, subject, body);
}

void DDSharers::shareByEmailWithAttachedFile(const char* file) {
    // Null, not empty text, marks subject and body as absent, since back ends treat the two as
    // distinct.
    DDBridge::backend().shareByEmailWithFile(file, nullptr, nullptr);
}

void DDSharers::saveToAlbumWithFile(const char* file) {
    DDBridge::backend().saveToAlbumWithFile(file);
}

void DDSharers::showPickPhotoWindow() {
    DDBridge::backend().showPickPhotoWindow();
}
