/*
 * Maps the lives exchange onto the base transform. Each request method picks an id, a path and
 * extra parameters for post, and the id later tells deliverAnswer which parser and callback to
 * use. Passing true makes each request wait for a login and allows one renewal after a refused
 * session.
 */
#include "server/net/BKNetTransformLife.h"

#include "server/json/BKJsonParser.h"
#include "server/net/BKRequestParameters.h"

void BKNetTransformLife::askLife(const BKDataSendAskLife& data) {
    post(kAskLife, "/friend/asklife/v1.0", BKRequestParameters::askLife(data), data, true);
}

void BKNetTransformLife::sendLife(const BKDataSendAskLife& data) {
    // Giving and accepting send the same friend-id parameters; only the path and the id tell them
    // apart.
    post(kSendLife, "/friend/givelife/v1.0", BKRequestParameters::friendIds(data), data, true);
}

void BKNetTransformLife::confirmLife(const BKDataSendAskLife& data) {
    post(kConfirmLife, "/friend/givelife/accept/v1.0", BKRequestParameters::friendIds(data), data,
         true);
}

void BKNetTransformLife::lifeRequests(const BKDataSend& data) {
    post(kLifeRequests, "/friend/asklife/received/v1.0", "", data, true);
}

void BKNetTransformLife::lifeReceives(const BKDataSend& data) {
    post(kLifeReceives, "/friend/givelife/list/v1.0", "", data, true);
}

void BKNetTransformLife::deliverAnswer(int id, const std::string* body) {
    switch (id) {
        case kAskLife:
        case kSendLife: {
            BKDataRcv result;
            // Without a body the record keeps its initial values and the delegate is still called,
            // so a failed transfer also ends in a callback.
            if (body) {
                BKJsonParser::parseResult(*body, result);
            }
            if (id == kAskLife) {
                delegate_->askLifeDidFinish(result, nullptr);
            } else {
                delegate_->sendLifeDidFinish(result, nullptr);
            }
            break;
        }
        case kConfirmLife: {
            BKDataRcvLifeConfirms result;
            if (body) {
                BKJsonParser::parseLifeConfirms(*body, result);
            }
            delegate_->confirmLifeDidFinish(result, nullptr);
            break;
        }
        // Both lists share a format: kLifeReceives, for example, is read by parseLifeAsk and then
        // reported through lifeReceivesDidFinish.
        case kLifeRequests:
        case kLifeReceives: {
            BKDataRcvLifeAsk result;
            if (body) {
                BKJsonParser::parseLifeAsk(*body, result);
            }
            if (id == kLifeRequests) {
                delegate_->lifeRequestsDidFinish(result, nullptr);
            } else {
                delegate_->lifeReceivesDidFinish(result, nullptr);
            }
            break;
        }
        default:
            break;
    }
}
