#pragma once

#include "CallerIdLines.h"
#include "CallerIdSource.h"

#include <QSerialPort>
#include <QTimer>

namespace comms {

// A caller-ID modem on a serial port: opened with its command, each "NMBR = " line a call on the station's
// line. A port that fails to open or goes away is said once and opened again every few seconds; nothing
// waits on the port.
class SerialCallerIdSource : public CallerIdSource {
    Q_OBJECT
public:
    struct Settings {
        QString device; // empty: no modem at this station
        qint32 baudRate = 9600;
        QByteArray command = "AT+VCID=1";
        int line = 1;
    };
    // This station's ("CallerID", "Caller ID Seri Port" / "… Hızı" / "Caller ID Modem Komutu" /
    // "Caller ID Hat No"), in its own section; "COM1"–"COM4" are /dev/ttyS0–3.
    static Settings settingsFromParameters();

    explicit SerialCallerIdSource(const Settings& settings, QObject* parent = nullptr);
    bool start() override;
    void stop() override;
    bool isOpen() const { return m_port.isOpen(); }
    void setRetryInterval(int msec) { m_retry.setInterval(msec); }

private:
    bool open();
    void lost(const QString& why);
    void sayOnce(const QString& text);
    void received();

    Settings m_settings;
    QSerialPort m_port;
    QTimer m_retry;
    CallerIdLines m_lines;
    bool m_troubleSaid = false;
};

} // namespace comms
