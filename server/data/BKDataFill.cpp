#include "server/data/BKDataSend.h"
#include "server/data/BKDataSendLogin.h"
#include "server/data/BKDataSendUploadToken.h"
#include "server/share/BKLoginKeeper.h"
#include "support/locale/SHDeviceLanguage.h"
#include "support/store/SHStoredKeys.h"
#include "support/store/SHUserDefault.h"

bool BKDataSend::fillData() {
    const BKDataRcvLogin& login = BKLoginKeeper::shared()->getLoginData();
    userid = static_cast<int>(login.game.uid);
    sessionid = login.sessionId;
    version = "0.1.0";
    lang = SHDeviceLanguage::getLanguageCode();
    return true;
}

bool BKDataSendLogin::fillData() {
    BKDataSend::fillData();
    SHSupports::SHUserDefault* store = SHSupports::SHUserDefault::sharedUserDefault();
    const std::string stored = store->getStringForKey(SHStoredKeys::kDeviceId);
    std::string id = stored;
    if (stored.empty() && !id.empty()) {
        store->setStringForKey(SHStoredKeys::kDeviceId, id);
        store->flush();
    }
    deviceid = id;
    mac = id;
    return true;
}

bool BKDataSendUploadToken::fillData(const std::string& pushToken) {
    BKDataSend::fillData();
    token = pushToken;
    return true;
}
