#pragma once

// The navigation record shared by the lobby, the weapon screen and the game scene. There is one
// per process, created by whoever needs it first and never destroyed, so no start-up order is
// needed between the screens that use it.
class DataManage {
public:
    // The process-wide record, created with every field zero on first use.
    static DataManage* shareData();
    static DataManage* m_dataManage;

    virtual bool getIsGotoUpgrade();
    virtual void setIsGotoUpgrade(bool isGotoUpgrade);

    // 0-based chapter (stored keys call it a scene) and level (a stage) to play.
    int chapterIndex = 0;
    int levelIndex = 0;
    // True while the game scene's pause dialog is open.
    bool isPaused = false;
    // True once the knife's first-use hint has been shown in this run of the process.
    bool knifeHintShown = false;

protected:
    DataManage() = default;
    virtual ~DataManage() = default;

private:
    // When the lobby is entered next, open the weapon screen for chapterIndex and levelIndex.
    bool isGotoUpgrade = false;
};
