#pragma once

// The result of a WeChat share, as the WeChat SDK reports it: 0 success, -2 cancelled by the
// player, any other value a failure. The type holds any int the platform sends.
enum DDWXErrCode : int {
    kDDWXSuccess = 0,
    kDDWXErrCodeCommon = -1,
    kDDWXErrCodeUserCancel = -2,
    kDDWXErrCodeSentFail = -3,
    kDDWXErrCodeAuthDeny = -4,
    kDDWXErrCodeUnsupport = -5,
};
