#pragma once

#include "TFStdAdo.h"

class QLabel;

namespace comms {
class CallerId;
}

namespace settlementui {

// "Calls": the calls log (CALLS) on the standard form, newest first, with the caller's card beside each
// number. It follows the terminal's caller-ID component (the main screen takes the calls and logs them):
// a call shows in the top panel and the list is read again.
class TFCalls : public formsui::TFStdAdo {
    Q_OBJECT
public:
    explicit TFCalls(comms::CallerId* callerId, QWidget* parent = nullptr);
    // "Caller ID ".
    static void open(comms::CallerId* callerId, QWidget* parent);

    QLabel* PCaller = nullptr; // line : number name of the last call
    void callCame(int line, const QString& number);

protected:
    void beforeStart() override;

private:
    void readCards();
    fw::TDDSet tCards; // the names beside REHBERID
};

} // namespace settlementui
