/*
 * Sets up everything an order needs to reach a printer, so that a test can dispatch and then
 * compare what the ports received. The base constructor writes products, a ticket template,
 * options and routing into a temporary database and then opens a check with unsent lines. The
 * polling variant builds on that with a check template and a third port, and works on checks
 * written as bare rows. The program date, the clock and Pos() are shared by the process, so two of
 * these fixtures alive at once would disturb each other.
 */
#pragma once
// A restaurant whose order tickets go to two raw printer ports on 127.0.0.1,
// the kitchen and the bar, and a handheld poller beside them.
#include "BusinessDate.h"
#include "Clock.h"
#include "HandheldPoller.h"
#include "OrderDispatch.h"
#include "Parameters.h"
#include "PosContext.h"
#include "PrinterPort.h"
#include "PrinterRouting.h"
#include "Queries.h"
#include "TFDM.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>

namespace dispatchfixture {

using namespace fw;
using namespace pos;
using output::PrinterRouting;
using testsupport::PrinterPort;
using testsupport::refusingPrinterUri;
using testsupport::TestDatabase;

struct Restaurant {
    // Declared first, so the database exists before TFDM is built and is destroyed after it.
    TestDatabase t;
    PrinterPort kitchen, bar;
    TFDM fdm;
    Restaurant() {
        SetProgramDate(QDate(2026, 12, 13));
        RunSQL("INSERT INTO DEPART (KODU,ADI,YI) VALUES ('01','RESTORAN',1)");
        // The products carry HYERI 1, 2 and 3, while printers are set below for order groups 1 and
        // 2 alone.
        RunSQL("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI,TURU) VALUES "
               "('A01','ADANA',380,1,'1'),('I01','AYRAN',45,2,'2'),"
               "('X01','NARGILE',200,3,'3')");
        QDir(t.home()).mkpath("Tsr");
        QFile ticket(t.home() + "/Tsr/SIPARIS.RPF");
        ticket.open(QIODevice::WriteOnly);
        ticket.write("Masa [MASANO]\r\n------\r\n{[URUNADI ] [>ADET]}\r\n");
        ticket.close();
        WriteParam("Siparis", "Siparis Cıktıları Verilsin", "1");
        WriteParam("Sipariş", "Gönderince Garsona Mesaj Ver", "0");
        WriteStationParam("Printer", "Sayfa Sonu Komutu Gonder", "0");
        WriteStationParam("Printer", "DOS Çıktısında Dar Yazı Komutu Gönder", "0");
        WriteStationParam("Rapor Ciktisi", "Listelenen Kismi Yazsin", "0");
        // The addresses come from the running ports, so the routing can be written once those are
        // listening.
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::orderGroup(1)),
                   kitchen.uri());
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::orderGroup(2)), bar.uri());
        Pos() = PosContext{};
        Pos().CurrentWaiter = "01";
        // Options are read after the parameters above are written and after Pos() is reset; read
        // earlier, they would miss these values or be wiped.
        Pos().readOptions();
        fdm.CreateCheck("5", 2);
        // I01 is added twice with quantity 1, so the check holds a repeated product.
        for (const char* product : {"A01", "I01", "I01", "X01"})
            fdm.AddLine(product, 1);
    }
    // Counts the unsent lines of all checks in the database, including those written by
    // writeHandheldCheck.
    int unsent() { return SqlLookup("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=0").toInt(); }
};

// What a handheld terminal leaves in the database: a check waiting with DIRTY 0
// and unsent lines, without customer or room.
inline void writeHandheldCheck(int counter, const QString& table, const QStringList& products) {
    RunSQL("INSERT INTO MASALAR (DEPART,MASANO,STATU) VALUES ('01',?,0)", {table});
    RunSQL("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,DIRTY,YAZCOUNT) VALUES (?,'01',?,'SATIS',0,0)",
           {counter, table});
    // The price is copied from URUN by the same statement, so a product code not found there adds
    // no line.
    for (const QString& product : products)
        RunSQL("INSERT INTO ADSSATIR (FISCOUNTER,URUNKODU,ADET,BIRIMFIYAT,SIP,YAZ,H) SELECT "
               "?,KODU,1,FIYAT,0,0,0 "
               "FROM URUN WHERE KODU=?",
               {counter, product});
}

// The handheld poller with a check printer beside the kitchen and the bar.
struct PollingRestaurant : Restaurant {
    PrinterPort cashier;
    HandheldPoller poller;
    QStringList log;
    PollingRestaurant() {
        // The base constructor has already created the Tsr folder. The check template opens with
        // ADISYON, which tells its output from a ticket's.
        QFile check(t.home() + "/Tsr/ADISYON.RPF");
        check.open(QIODevice::WriteOnly);
        check.write("ADISYON [MASANO] NO [FISNO]\r\n------\r\n{[URUNADI ] [>ADET]}\r\n");
        check.close();
        WriteParam("Yazici Ayarlari", PrinterRouting::key("01", PrinterRouting::Purpose::Check),
                   cashier.uri());
        // The callback holds this object's address, so the fixture must stay where it was built.
        poller.Log = [this](const QString& line) { log << line; };
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(21, 30)));
    }
    // The fixed time belongs to the process and would otherwise carry over into the next test.
    ~PollingRestaurant() { Clock::setFixed({}); }
    QString value(const QString& sql) { return SqlLookup(sql); }
};

} // namespace dispatchfixture
