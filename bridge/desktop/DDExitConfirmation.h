#pragma once

// The desktop's exit question as a native message box. Blocks until the player answers.
class DDExitConfirmation {
public:
    // True when the player chose to quit. Where no dialog can be shown (no display) the game
    // goes on: quitting unasked could lose what the player was doing.
    static bool ask();
};
