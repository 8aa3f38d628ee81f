/*
 * Carries finished bytes to a printer over a raw socket, a device path or a CUPS queue, chosen by
 * the form of the printer's name. RawPrint reads a work file and hands it to send, which claims a
 * process-wide busy flag, reads the timeout and runs sendNow on a worker thread while a local
 * event loop keeps the screen alive. The three senders report failure by returning false with an
 * error text, which send passes on once the worker has been joined. installedPrinters and match
 * supply names that send accepts.
 */
#include "RawPrinter.h"

#include "AppContext.h"
#include "Errors.h"
#include "Messages.h"
#include "Parameters.h"
#include "TFSDM.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QUrl>

#include <cups/cups.h>

#include <atomic>
#include <thread>

namespace output {

namespace {

// Held for the length of one job. The event loop inside send can run code that calls send again;
// the flag turns that call away instead of nesting a second job.
std::atomic<bool> busy{false};

// The timeout applies to a single wait, not to the whole job, so a slow printer that keeps taking
// bytes is not cut off.
bool sendToSocket(const QByteArray& bytes, const QUrl& url, const QString& printer, int timeoutMs,
                  QString* error) {
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port(9100)));
    if (!socket.waitForConnected(timeoutMs)) {
        *error = "Error:OpenPrinter! " + printer + " : " + socket.errorString();
        return false;
    }
    qint64 written = 0;
    // A write may accept fewer bytes than offered, so the loop goes on from the count accepted so
    // far. Accepted bytes can still be waiting in the socket's buffer.
    while (written < bytes.size()) {
        const qint64 n = socket.write(bytes.constData() + written, bytes.size() - written);
        if (n < 0 || !socket.waitForBytesWritten(timeoutMs)) {
            *error = "Error:WritePrinter! " + printer + " : " +
                     (socket.error() == QAbstractSocket::SocketTimeoutError
                          ? QStringLiteral("yazıcı yanıt vermiyor")
                          : socket.errorString());
            socket.abort();
            return false;
        }
        written += n;
    }
    // Empties the buffer before closing, so a printer that stops in the middle is reported and the
    // job does not count as sent.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs)) {
            *error = "Error:EndDocPrinter! " + printer + " : yazıcı yanıt vermiyor";
            socket.abort();
            return false;
        }
    socket.disconnectFromHost();
    // The disconnect may already be complete, and Qt does not allow waiting on an unconnected
    // socket.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

bool sendToDevice(const QByteArray& bytes, const QString& path, QString* error) {
    QFile device(path);
    // A device takes the bytes as they come; a plain file collects the jobs one after another.
    if (!device.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        *error = "Error:OpenPrinter! " + path + " : " + device.errorString();
        return false;
    }
    // Unbuffered writing brings a device error back in this count. A short write fails the job,
    // although its first part may already be at the device.
    if (device.write(bytes) != bytes.size()) {
        *error = "Error:WritePrinter! " + path + " : " + device.errorString();
        return false;
    }
    return true;
}

bool sendToCups(const QByteArray& bytes, const QString& printer, bool document, QString* error) {
    QTemporaryFile file;
    // CUPS opens the file by name, so the bytes must be flushed first. The temporary file is
    // deleted when this function returns.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        *error = "Error:OpenFile! " + file.fileName();
        return false;
    }
    cupsSetServer(nullptr);
    cups_option_t* options = nullptr;
    // Text with printer codes goes as it is; a document is typed and filtered by the queue.
    const int count = document ? 0 : cupsAddOption("raw", "true", 0, &options);
    const int job = cupsPrintFile(printer.toUtf8().constData(), file.fileName().toLocal8Bit().constData(),
                                  "DUVO", count, options);
    cupsFreeOptions(count, options);
    // Job number 0 is a refusal; another number means the job was queued, not that it is on paper.
    if (job == 0) {
        *error = "Error:StartDocPrinter! " + printer + " : " + QString::fromUtf8(cupsLastErrorString());
        return false;
    }
    return true;
}

} // namespace

int RawPrinter::timeoutSeconds() {
    bool ok = false;
    // Text that is no number, zero and negative values fall back to 5: "12" gives 12, "0" and
    // "abc" give 5.
    const int seconds = fw::ReadParam("Printer", "Yazici Zaman Asimi (sn)", "5").toInt(&ok);
    return ok && seconds > 0 ? seconds : 5;
}

bool RawPrinter::sendNow(const QByteArray& bytes, const QString& printer, int timeoutMs, bool document,
                         QString* error) {
    if (printer.startsWith("socket://", Qt::CaseInsensitive))
        return sendToSocket(bytes, QUrl(printer), printer, timeoutMs, error);
    if (printer.startsWith('/'))
        return sendToDevice(bytes, printer, error);
    return sendToCups(bytes, printer, document, error);
}

bool RawPrinter::send(const QByteArray& bytes, const QString& printer, QString* error, bool document) {
    if (printer.trimmed().isEmpty()) {
        *error = "Error:OpenPrinter! Yazıcı seçilmedi.";
        return false;
    }
    bool expected = false;
    // Tests and sets the flag in one step, so two callers cannot both find it free.
    if (!busy.compare_exchange_strong(expected, true)) {
        *error = "Bu terminalde bir yazdırma sürüyor; bitince tekrar deneyiniz.";
        return false;
    }
    // Read before the worker starts, which keeps the parameter lookup on the calling thread.
    const int timeoutMs = timeoutSeconds() * 1000;
    bool ok = false;
    QString message;
    if (QCoreApplication::instance()) {
        // The job runs beside the event loop; the screen keeps answering meanwhile.
        QEventLoop loop;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            ok = sendNow(bytes, printer, timeoutMs, document, &message);
            done = true;
            // Queued, so the quit arrives as an event in the loop's own thread. If it is posted
            // between the test of done and exec, it waits there and ends the loop at once.
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
        if (!done)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The worker refers to loop, ok and message on this stack, so it must have ended before
        // they are read or go out of scope.
        worker.join();
    } else {
        ok = sendNow(bytes, printer, timeoutMs, document, &message);
    }
    busy = false;
    if (!ok)
        *error = message;
    return ok;
}

QStringList RawPrinter::installedPrinters(QString* defaultPrinter) {
    QStringList names;
    cupsSetServer(nullptr); // the scheduler named by CUPS_SERVER now, not the one seen first
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(dests[i].name);
        names << name;
        if (dests[i].is_default && defaultPrinter)
            *defaultPrinter = name;
    }
    cupsFreeDests(count, dests);
    names.sort();
    if (fw::FSDM) {
        try {
            auto q = fw::FSDM->DB.exec("SELECT VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=?",
                                       {QString(fw::ProgramCode), QString("Yazici Ayarlari")});
            while (q.next()) {
                const QString value = q.value(0).toString().trimmed();
                // Assignments that are plain queue names are left out here; the CUPS list is the
                // source for those.
                if ((value.contains("://") || value.startsWith('/')) && !names.contains(value))
                    names << value;
            }
        } catch (const fw::DatabaseError&) {
        }
    }
    return names;
}

QString RawPrinter::match(const QString& name, const QStringList& installed) {
    if (installed.contains(name))
        return name;
    QString found;
    // An empty name is kept out of the search because contains("") holds for any string and would
    // pick the last printer.
    for (const QString& candidate : installed)
        if (!name.isEmpty() && candidate.contains(name))
            found = candidate;
    return found;
}

bool RawPrint(const QString& fileName, const QString& printer) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        fw::ShowMessage("Error:OpenFile! " + fileName);
        return false;
    }
    QString error;
    if (!RawPrinter::send(file.readAll(), printer, &error)) {
        fw::ShowMessage(error);
        return false;
    }
    return true;
}

} // namespace output
