#include "bridge/DDAD.h"

#include <climits>

#include "bridge/DDBridge.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"

void DDAD::showTJ() {
    DDBridge::backend().showTJ();
}

void DDAD::changeTotalMoney(int amount) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    const long long sum =
        static_cast<long long>(preferences->getIntegerForKey(kCoinsKey, kDefaultCoins)) + amount;
    // A credit that would wrap the balance stops at the end of the range instead.
    const int balance = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
    preferences->setIntegerForKey(kCoinsKey, balance);
    preferences->flush();
    engine::NotificationCenter::getInstance().postNotification(kNotification);
}
