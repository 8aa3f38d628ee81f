#pragma once

#include "RoomCardFrames.h"

#include <QObject>
#include <QSerialPort>

namespace comms {

// The serial room-card reader: the port set up from ("Haefele Okuyucu", …), every chunk received
// put through the frame buffer, each card read or bad frame signalled on the GUI thread.
class RoomCardReader : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QString device = "/dev/ttyS0";
        qint32 baudRate = 9600;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
        QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
        bool dtrOn = false, rtsOn = false;
        QStringList unsupported; // asked for, but not to be had on this system
    };
    // ("Haefele Okuyucu", …) as the Windows program read it; "COM1"–"COM4" are /dev/ttyS0–3, a path
    // is taken as it stands.
    static Settings settingsFromParameters();
    static QString devicePath(const QString& port);
    // ("Haefele Okuyucu", "Aktif"): the room selection screen opens the reader on show.
    static bool activeForRoomSelection();
    // The hotel payment screen's reader: kind "1" with (" Okuyucu Aktif") of "Hafele" on.
    static bool activeForHotelPayment();

    explicit RoomCardReader(QObject* parent = nullptr);
    // False with `error` when the port would not open; what this system cannot set is written to
    // the error log and the port opens without it.
    bool open(const Settings& settings, QString* error = nullptr);
    void close();
    bool isOpen() const { return m_port.isOpen(); }

signals:
    void cardRead(const QString& card);
    void badFrame(const QString& message);

private:
    void received();

    QSerialPort m_port;
    RoomCardFrames m_frames;
};

} // namespace comms
