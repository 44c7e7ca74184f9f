/*
 * Builds the shared record lazily and without a lock, so first calls from two threads mustn't
 * overlap.
 */
#include "Classes/DataManage.h"

DataManage* DataManage::m_dataManage = nullptr;

DataManage* DataManage::shareData() {
    if (!m_dataManage) {
        m_dataManage = new DataManage();
    }
    return m_dataManage;
}

bool DataManage::getIsGotoUpgrade() {
    return isGotoUpgrade;
}

void DataManage::setIsGotoUpgrade(bool value) {
    isGotoUpgrade = value;
}
