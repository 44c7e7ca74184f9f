/*
 * Fills the request records. The common part takes the user id and session from the shared login
 * data and the version and language from the bridge; the derived versions run it first and then
 * add their own fields. Values are copied, so a login that ends later does not change a record
 * already filled. The login record also writes to the settings, where it keeps a device id.
 */
#include "bridge/DDApplication.h"
#include "server/BKDataShare.h"
#include "server/data/BKDataSend.h"
#include "server/data/BKDataSendBindFacebook.h"
#include "server/data/BKDataSendLogin.h"
#include "server/data/BKDataSendUploadToken.h"
#include "support/store/SHStoredKeys.h"
#include "support/store/SHUserDefault.h"

bool BKDataSend::fillData() {
    const BKDataRcvLogin& login = BKDataShare::shareData()->getLoginData();
    userid = static_cast<int>(login.game.uid);
    sessionid = login.sessionId;
    version = DDApplication::getAppVersion();
    lang = DDApplication::getLanguageCode();
    return true;
}

bool BKDataSendLogin::fillData() {
    // Qualified because this class's own fillData hides the base's; a bare call would recurse
    // without end.
    BKDataSend::fillData();
    SHSupports::SHUserDefault* store = SHSupports::SHUserDefault::sharedUserDefault();
    const std::string stored = store->getStringForKey(SHStoredKeys::kDeviceId);
    std::string id = DDApplication::getDeviceID();
    if (id.empty()) {
        id = stored;
    }
    if (id.empty()) {
        id = DDApplication::getDeviceMac();
    }
    // The first id this device is known by stays its id, whatever the platform says later.
    if (stored.empty() && !id.empty()) {
        // Written only while nothing is stored, so later logins leave the first id in place.
        store->setStringForKey(SHStoredKeys::kDeviceId, id);
        store->flush();
    }
    deviceid = id;
    mac = id;
    country = DDApplication::getCountryCode();
    nickname = DDApplication::getDeviceName();
    return true;
}

bool BKDataSendUploadToken::fillData(const std::string& pushToken) {
    BKDataSend::fillData();
    token = pushToken;
    deviceid = DDApplication::getDeviceID();
    return true;
}

bool BKDataSendBindFacebook::fillData(const std::string& userId, const std::string& name,
                                      const std::string& accessToken, double expiration,
                                      const std::vector<DDFBFriend>& friends) {
    BKDataSend::fillData();
    facebookuid = userId;
    nickname = name;
    accesstoken = accessToken;
    expirationdate = expiration;
    fbuids = friendIds(friends);
    return true;
}

std::string BKDataSendBindFacebook::friendIds(const std::vector<DDFBFriend>& friends) {
    std::string ids = "[";
    for (const DDFBFriend& friendOf : friends) {
        // A size of 1 is the bracket alone, so no comma goes before the first id: 12 and 34 give
        // "[12,34]".
        if (ids.size() > 1) {
            ids += ',';
        }
        ids += friendOf.uid;
    }
    return ids + "]";
}
