/*
 * Reads room cards from a serial port configured by stored parameters. settingsFromParameters
 * turns the parameter texts into port settings and collects what has no counterpart here in a
 * list, which open writes to the error log. Once the port is open, its readyRead signal drives
 * received, which passes the bytes to the frame buffer and emits one signal per card or bad frame.
 * close also empties that buffer, so no half frame survives into the next opening.
 */
#include "RoomCardReader.h"

#include "ErrorLog.h"
#include "Parameters.h"

namespace comms {

using fw::ReadParam;

namespace {

QString param(const char* key, const char* fallback) {
    return ReadParam("Haefele Okuyucu", key, fallback).trimmed();
}

} // namespace

// The list index is the ttyS number: " com2 " is trimmed and uppercased, found at index 1 and
// becomes /dev/ttyS1. An empty port stays empty.
QString RoomCardReader::devicePath(const QString& port) {
    static const QStringList com{"COM1", "COM2", "COM3", "COM4"};
    const int n = com.indexOf(port.trimmed().toUpper());
    if (n >= 0)
        return QString("/dev/ttyS%1").arg(n);
    return port.trimmed();
}

// A value that is not accepted leaves the default of Settings standing: a speed of "115200" is not
// in the list, so 9600 stays.
RoomCardReader::Settings RoomCardReader::settingsFromParameters() {
    Settings s;
    s.device = devicePath(param("Port", "COM1"));
    static const QStringList speeds{"600", "1200", "2400", "4800", "9600", "19200", "38400"};
    const QString speed = param("Hız", "9600");
    if (speeds.contains(speed))
        s.baudRate = speed.toInt();
    // Text that is no number converts to 0, falls outside the range and leaves 8 data bits. The
    // cast works because the enum values equal the bit counts.
    const int bits = param("Veri Biti", "8").toInt();
    if (bits >= 5 && bits <= 8)
        s.dataBits = QSerialPort::DataBits(bits);
    const QString parity = param("Eşlik", "Yok");
    if (parity == "TEK")
        s.parity = QSerialPort::OddParity;
    else if (parity == "ÇİFT")
        s.parity = QSerialPort::EvenParity;
    const QString stop = param("Durak Biti", "1");
    if (stop == "2") {
        s.stopBits = QSerialPort::TwoStop;
    } else if (stop == "1.5") {
        s.unsupported << "Durak Biti 1.5"; // a Windows setting: Linux ports have 1 or 2
    }
    const QString dtr = param("CDTR", "0");
    s.dtrOn = dtr == "1";
    if (dtr == "2")
        s.unsupported << "CDTR 2 (DTR el sıkışması)";
    const QString rts = param("CRTS", "0");
    s.rtsOn = rts == "1";
    if (rts == "2")
        s.flow = QSerialPort::HardwareControl;
    else if (rts == "3")
        s.unsupported << "CRTS 3 (RTS geçişi)";
    // CTS alone is enough to switch on the hardware handshake, whatever CRTS chose above.
    if (param("CTS", "0") == "1")
        s.flow = QSerialPort::HardwareControl;
    if (param("DSR", "0") == "1")
        s.unsupported << "DSR 1 (DSR akış denetimi)";
    // Has to come after CRTS and CTS: a port has one flow control mode, and hardware wins over
    // XOn/XOff.
    if (param("CXOnXOff", "0") == "1" || param("CXOnXOffOut", "0") == "1") {
        if (s.flow == QSerialPort::HardwareControl)
            s.unsupported << "CXOnXOff (donanım akış denetimiyle birlikte)";
        else
            s.flow = QSerialPort::SoftwareControl;
    }
    if (s.flow == QSerialPort::HardwareControl)
        s.rtsOn = false; // RTS belongs to the handshake then
    return s;
}

bool RoomCardReader::activeForRoomSelection() {
    return param("Aktif", "0") == "1";
}

// Any value but "0" counts as active here, while the room selection wants exactly "1".
bool RoomCardReader::activeForHotelPayment() {
    return ReadParam("Okuyucu", "Yok:0/Hafele:1/Mifare:2/RfID:3/ICCARD:4", "0") == "1" &&
           ReadParam("Hafele", " Okuyucu Aktif", "0") != "0";
}

RoomCardReader::RoomCardReader(QObject* parent) : QObject(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &RoomCardReader::received);
}

bool RoomCardReader::open(const Settings& s, QString* error) {
    // An open port cannot be opened again, so a second call closes it first and starts with an
    // empty frame buffer.
    close();
    for (const QString& missing : s.unsupported)
        fw::WriteErrorLog("Kart okuyucu " + s.device + ": bu sistemde olmayan ayar kullanılmadı: " + missing);
    m_port.setPortName(s.device);
    if (!m_port.open(QIODevice::ReadOnly)) {
        const QString text = "Kart okuyucu " + s.device + " açılamadı: " + m_port.errorString();
        fw::WriteErrorLog(text);
        if (error)
            *error = text;
        return false;
    }
    // A pseudo-terminal or an adapter may refuse a setting; the reader still reads, so it is logged.
    auto must = [&](bool done, const QString& what) {
        if (!done)
            fw::WriteErrorLog("Kart okuyucu " + s.device + ": " + what +
                              " ayarlanamadı: " + m_port.errorString());
    };
    must(m_port.setBaudRate(s.baudRate), "Hız");
    must(m_port.setDataBits(s.dataBits), "Veri Biti");
    must(m_port.setParity(s.parity), "Eşlik");
    must(m_port.setStopBits(s.stopBits), "Durak Biti");
    must(m_port.setFlowControl(s.flow), "Akış denetimi");
    if (s.dtrOn)
        must(m_port.setDataTerminalReady(true), "CDTR");
    if (s.rtsOn)
        must(m_port.setRequestToSend(true), "CRTS");
    // A refused setting leaves its error on the port; it is cleared because the opening still
    // counts as a success.
    m_port.clearError();
    return true;
}

void RoomCardReader::close() {
    if (m_port.isOpen())
        m_port.close();
    m_frames.clear();
}

void RoomCardReader::received() {
    QStringList errors;
    const QStringList cards = m_frames.feed(m_port.readAll(), &errors);
    // Bad frames are signalled before the cards of the same chunk, even when the cards came first
    // on the wire.
    for (const QString& e : errors)
        emit badFrame(e);
    for (const QString& card : cards)
        emit cardRead(card);
}

} // namespace comms
