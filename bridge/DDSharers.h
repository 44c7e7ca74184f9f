#pragma once

// Sharing and the exit confirmation through the platform.
class DDSharers {
public:
    // The back key: the platform asks whether to quit and quits on consent.
    static void showExitConfirmDlg();
    // The mail composer with file attached when it is not null. A phone's composer gets the
    // file alone; a desktop's gets subject and body too.
    static void shareByEmailWithFile(const char* file, const char* subject, const char* body);
    static void shareByEmailWithAttachedFile(const char* file);
    // Copies the picture into the photo album.
    static void saveToAlbumWithFile(const char* file);
    static void showPickPhotoWindow();
};
