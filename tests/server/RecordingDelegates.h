/*
 * Test delegates that store what the life and upload interfaces report, for checking afterwards.
 * Each callback appends its result to the list for that kind of answer and the sender to one
 * common list, so the common list gives both the total and the order of arrival. Results are
 * copied and outlive the callback; the senders are plain pointers that are not owned.
 */
#pragma once

#include <vector>

#include "server/net/BKInterfaceLifeDelegate.h"
#include "server/net/BKInterfaceUploadDelegate.h"
#include "server/net/BKNetInterface.h"

// Keeps every answer a feature interface hands its outer delegate, with the interface it came
// through.
struct RecordingLifeDelegate : BKInterfaceLifeDelegate {
    void askLifeDidFinish(const BKDataRcv& result, BKNetInterface* from) override {
        // The list holds BKDataRcv by value, so only that part of a derived result would be kept.
        asks.push_back(result);
        interfaces.push_back(from);
    }
    void sendLifeDidFinish(const BKDataRcv& result, BKNetInterface* from) override {
        sends.push_back(result);
        interfaces.push_back(from);
    }
    void confirmLifeDidFinish(const BKDataRcvLifeConfirms& result, BKNetInterface* from) override {
        confirms.push_back(result);
        interfaces.push_back(from);
    }
    void lifeRequestsDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface* from) override {
        requests.push_back(result);
        interfaces.push_back(from);
    }
    void lifeReceivesDidFinish(const BKDataRcvLifeAsk& result, BKNetInterface* from) override {
        receives.push_back(result);
        interfaces.push_back(from);
    }
    // Each callback adds exactly one sender, so this is the total over all five kinds of answer.
    std::size_t answers() const { return interfaces.size(); }

    std::vector<BKDataRcv> asks;
    std::vector<BKDataRcv> sends;
    std::vector<BKDataRcvLifeConfirms> confirms;
    std::vector<BKDataRcvLifeAsk> requests;
    std::vector<BKDataRcvLifeAsk> receives;
    // Indexed by arrival, not by kind: after one ask and then one send, interfaces[1] belongs to
    // sends[0].
    std::vector<BKNetInterface*> interfaces;
};

struct RecordingUploadDelegate : BKInterfaceUploadDelegate {
    void uploadTokenDidFinish(const BKDataRcv& result, BKNetInterface* from) override {
        tokens.push_back(result);
        interfaces.push_back(from);
    }
    void uploadFacebookDidFinish(const BKDataRcvBindFacebook& result,
                                 BKNetInterface* from) override {
        bindings.push_back(result);
        interfaces.push_back(from);
    }
    std::size_t answers() const { return interfaces.size(); }

    std::vector<BKDataRcv> tokens;
    std::vector<BKDataRcvBindFacebook> bindings;
    // Shared by tokens and bindings, so its index matches theirs only while a single kind has
    // arrived.
    std::vector<BKNetInterface*> interfaces;
};
