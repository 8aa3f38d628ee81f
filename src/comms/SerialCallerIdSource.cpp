#include "SerialCallerIdSource.h"

#include "ErrorLog.h"
#include "Parameters.h"
#include "RoomCardReader.h"

namespace comms {

SerialCallerIdSource::Settings SerialCallerIdSource::settingsFromParameters() {
    auto param = [](const char* key, const char* fallback) {
        return fw::ReadStationParam("CallerID", key, fallback).trimmed(); // the modem is this terminal's
    };
    Settings s;
    s.device = RoomCardReader::devicePath(param("Caller ID Seri Port", ""));
    bool ok = false;
    const int speed = param("Caller ID Seri Port Hızı", "9600").toInt(&ok);
    if (ok && speed > 0)
        s.baudRate = speed;
    s.command = param("Caller ID Modem Komutu", "AT+VCID=1").toLatin1();
    const int line = param("Caller ID Hat No", "1").toInt(&ok);
    if (ok)
        s.line = line;
    return s;
}

SerialCallerIdSource::SerialCallerIdSource(const Settings& settings, QObject* parent)
    : CallerIdSource(parent), m_settings(settings) {
    m_retry.setInterval(5000);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (open())
            m_retry.stop();
    });
    connect(&m_port, &QSerialPort::readyRead, this, &SerialCallerIdSource::received);
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The adapter unplugged or the line box gone: read errors and a vanished device end the port.
        if (m_port.isOpen() && (e == QSerialPort::ResourceError || e == QSerialPort::ReadError ||
                                e == QSerialPort::PermissionError))
            lost(m_port.errorString());
    });
}

bool SerialCallerIdSource::start() {
    if (m_settings.device.isEmpty() || m_port.isOpen())
        return true; // no modem here, or started already: the port opens once
    if (m_retry.isActive())
        return false; // trying already
    if (open())
        return true;
    m_retry.start();
    return false;
}

void SerialCallerIdSource::stop() {
    m_retry.stop();
    if (m_port.isOpen())
        m_port.close();
    m_lines.clear();
}

bool SerialCallerIdSource::open() {
    m_port.setPortName(m_settings.device);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QString why = m_port.errorString();
        m_port.clearError();
        sayOnce("Caller ID " + m_settings.device + " açılamadı: " + why);
        return false;
    }
    m_port.setBaudRate(m_settings.baudRate); // a pseudo-terminal may refuse it; the line still reads
    m_port.clearError();
    m_lines.clear();
    m_troubleSaid = false;
    if (!m_settings.command.isEmpty()) {
        m_port.write(m_settings.command + "\r");
        m_port.flush(); // out now, without waiting: the rest follows from the event loop
    }
    return true;
}

void SerialCallerIdSource::lost(const QString& why) {
    m_port.close();
    m_port.clearError();
    m_lines.clear();
    sayOnce("Caller ID " + m_settings.device + " bağlantısı koptu: " + why);
    m_retry.start();
}

// A port that stays away is said once, not at every attempt; it is said again after it has worked.
void SerialCallerIdSource::sayOnce(const QString& text) {
    if (m_troubleSaid)
        return;
    m_troubleSaid = true;
    fw::WriteErrorLog(text);
    emit trouble(text);
}

void SerialCallerIdSource::received() {
    for (const QString& number : m_lines.feed(m_port.readAll()))
        emit call(m_settings.line, number);
}

} // namespace comms
