#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace output {

// Sends bytes to a printer as they are. A name that is a URI says where:
// "socket://HOST:PORT" is the raw port of a network printer, a path such as
// "/dev/usb/lp0" a character device; any other name is a CUPS destination, sent
// raw. The sending runs beside the event loop, so the screen stays alive, and
// gives up after the printer timeout with a message naming the printer. One job
// at a time per terminal.
class RawPrinter {
public:
    // `document`: the bytes are a PDF document, which a CUPS queue converts for its printer with its own
    // filters (a raw port or a device takes it as it is).
    static bool send(const QByteArray& bytes, const QString& printer, QString* error, bool document = false);
    // Seconds a printer may take to accept and take the job ("Printer", "Yazici Zaman Asimi (sn)", "5").
    static int timeoutSeconds();
    // Installed printers: the CUPS destinations by name (the default first is marked
    // by `defaultPrinter`), then the URIs named in the printer assignments.
    static QStringList installedPrinters(QString* defaultPrinter = nullptr);
    // The installed printer a routed name means: equal, else the last that contains it; empty for none.
    static QString match(const QString& name, const QStringList& installed);

private:
    static bool sendNow(const QByteArray& bytes, const QString& printer, int timeoutMs, bool document,
                        QString* error);
};

// RawPrint of a work file; the error is shown, and false returned, when the job did not happen.
bool RawPrint(const QString& fileName, const QString& printer);

} // namespace output
