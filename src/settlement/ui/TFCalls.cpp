/*
 * Lists the CALLS table on the standard form and refreshes it as calls arrive. A lookup field puts
 * the card name beside each REHBERID, so the cards are read before the calls, both at the start
 * and on each refresh. An incoming call goes to the top label at once, while the list is read
 * again from the event loop afterwards.
 */
#include "TFCalls.h"

#include "CallerId.h"
#include "Clock.h"
#include "DeliveryOrder.h"
#include "Guarded.h"
#include "OpenStdForm.h"
#include "PosContext.h"
#include "TFMustC.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace settlementui {

TFCalls::TFCalls(comms::CallerId* callerId, QWidget* parent) : formsui::TFStdAdo("FCalls", "Calls", parent) {
    tDBG.eTableName = "CALLS";
    tDBG.eOrder = "CALLID DESC";
    tCards.eTableName = "MUSTERI";
    tCards.CommandText = "SELECT MUSTERIID,UNVAN FROM MUSTERI";
    tDBG.addLookupField("UNVAN", &tCards, "REHBERID", "MUSTERIID", "UNVAN");
    tDBG.AfterOpen = [](fw::TDDSet& calls) { calls.setClockTime("SAAT"); };
    tDBG.OnNewRecord = [](fw::TDDSet& call) {
        const QDateTime now = fw::Clock::now();
        // TARIH takes the day at midnight and SAAT the full moment, both from one reading of the
        // clock, so they cannot fall on different days around midnight.
        call.setValue("TARIH", QDateTime(now.date(), QTime(0, 0)));
        call.setValue("SAAT", now);
        call.setValue("YETKILI", pos::Pos().CurrentWaiter);
    };
    // UNVAN is looked up from the card and belongs to no column of CALLS, so it is not typed here.
    readOnlyFields = {"CALLID", "UNVAN"};
    setDesignColumns({{"CALLID", "No", 40},
                      {"TEL", "Telefon", 110},
                      {"TARIH", "Tarih", 80},
                      {"SAAT", "Saat", 50},
                      {"YETKILI", "Yetkili", 60},
                      {"REHBERID", "Kart", 50},
                      {"UNVAN", "Ünvanı", 150},
                      {"FISCOUNTER", "Adisyon", 60},
                      {"ACIKLAMA", "Açıklama", 150}});
    addCommands({{"Kartlar", [this] { TFMustC::open(TFMustC::Cards::All, this); }},
                 {"Yeni Kart", [this] { TFMustC::open(TFMustC::Cards::New, this); }}});

    auto* top = new QHBoxLayout;
    PCaller = new QLabel(this);
    PCaller->setObjectName("PCaller");
    PCaller->setStyleSheet("font-size: 14pt; font-weight: bold;");
    auto* clear = new QPushButton("X", this);
    clear->setObjectName("BtnTemizle");
    clear->setToolTip("Seçili detay kaydını yeniler");
    connect(clear, &QPushButton::clicked, PCaller, &QLabel::clear);
    top->addWidget(PCaller, 1);
    top->addWidget(clear);
    if (auto* list = qobject_cast<QVBoxLayout*>(PC->widget(0)->layout()))
        list->insertLayout(0, top);
    // Without a caller-ID component the form still works as a plain log. The connection ends by
    // itself when the form is destroyed.
    if (callerId)
        connect(callerId, &comms::CallerId::incomingCall, this, &TFCalls::callCame);
}

void TFCalls::open(comms::CallerId* callerId, QWidget* parent) {
    formsui::OpenStdForm([callerId](QWidget* p) { return new TFCalls(callerId, p); }, 0, false, {}, {},
                         parent);
}

void TFCalls::callCame(int line, const QString& number) {
    fw::Guarded([&] {
        // The label reads as line, number and name, such as "2 : " followed by the number. It is
        // set before the refresh, so the call shows even when the list is left alone.
        PCaller->setText(QString::number(line) + " : " + number + " " +
                         settlement::DeliveryOrder::findCaller(number).name);
    });
    // The main screen logs the call as it takes it: the list is read once that is done.
    QTimer::singleShot(0, this, [this] {
        if (editing())
            return; // a row being typed stays as it is; the list is read when it is saved
        // This runs from a timer, outside the guard above, so it needs its own.
        fw::Guarded([this] {
            readCards();
            tDBG.close(); // the same statement, read again
            requery();
        });
    });
}

void TFCalls::beforeStart() {
    readCards();
}

// The names beside the numbers come from the cards as they are when the list is read.
void TFCalls::readCards() {
    // The close forces a new read, so a card added or renamed since then shows its present name.
    tCards.close();
    tCards.open();
}

} // namespace settlementui
