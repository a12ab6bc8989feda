#include "platform/qt/QtSerialPort.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/PortLock.h"
#include "platform/PortName.h"
#include "platform/SerialPortList.h"

namespace veldrin {

namespace {

using Clock = std::chrono::steady_clock;

// Where QSerialPort looks for a port name: a bare name such as ttyUSB0 lives in /dev.
std::string SystemLocation(const std::string& portName) {
    return portName.empty() || portName.front() == '/' ? portName : "/dev/" + portName;
}

// Qt folds "no permission" and "locked by someone else" into one error; the file's own
// access bits tell them apart.
PortOpenFailure ClassifyOpenFailure(QSerialPort::SerialPortError error, const std::string& location) {
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return PortOpenFailure::NoSuchDevice;
        case QSerialPort::PermissionError:
            if (::access(location.c_str(), R_OK | W_OK) != 0 && errno == EACCES)
                return PortOpenFailure::PermissionDenied;
            return PortOpenFailure::Busy;
        default:
            return PortOpenFailure::Other;
    }
}

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

QtSerialPort::QtSerialPort() = default;

QtSerialPort::~QtSerialPort() { close(); }

bool QtSerialPort::open(const std::string& portName) {
    close();
    openError_.clear();
    lostReason_.clear();

    const std::string location = SystemLocation(portName);
    struct stat info {};
    if (location.empty() || ::stat(location.c_str(), &info) != 0) {
        const bool denied = errno == EACCES;
        openError_ = DescribePortOpenFailure(
            denied ? PortOpenFailure::PermissionDenied : PortOpenFailure::NoSuchDevice, portName);
        return false;
    }
    if (!S_ISCHR(info.st_mode)) {
        openError_ = DescribePortOpenFailure(PortOpenFailure::NotASerialDevice, portName);
        return false;
    }

    // Made on the thread that opens it: its notifiers belong to that thread, and it goes again
    // with close() on the same thread.
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(QString::fromStdString(portName));
    port_->setBaudRate(QSerialPort::Baud4800);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        const PortOpenFailure failure = ClassifyOpenFailure(port_->error(), location);
        const std::optional<PortLock> lock =
            failure == PortOpenFailure::Busy ? FindPortLock(location) : std::nullopt;
        openError_ = lock ? DescribeLockedPort(portName, *lock)
                          : DescribePortOpenFailure(failure, portName, port_->errorString().toStdString());
        port_.reset();
        return false;
    }
    port_->clear(QSerialPort::AllDirections);
    port_->clearError();
    return true;
}

void QtSerialPort::close() {
    if (port_ && port_->isOpen()) port_->close();
    port_.reset();
}

bool QtSerialPort::isOpen() const { return port_ && port_->isOpen() && lostReason_.empty(); }

std::string QtSerialPort::openError() const { return openError_; }

void QtSerialPort::dropPort(const std::string& why) {
    lostReason_ = why;
    close();
}

void QtSerialPort::throwIfUnusable(const char* during) {
    // With an event loop running between transactions Qt may have noticed the loss already.
    if (port_ && port_->isOpen() && port_->error() == QSerialPort::ResourceError) {
        dropPort("the serial device has gone away");
    }
    if (!lostReason_.empty())
        throw PortUnusableError(std::string("Serial port unusable during ") + during + ": " + lostReason_);
    if (!port_ || !port_->isOpen())
        throw PortUnusableError(std::string("Serial port not open during ") + during);
}

void QtSerialPort::write(const std::vector<std::uint8_t>& bytes) {
    throwIfUnusable("write");
    if (bytes.empty()) return;

    port_->clearError();
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    if (port_->write(data, static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        dropPort("the device refused the frame (" + port_->errorString().toStdString() + ")");
        throw PortUnusableError("Serial port unusable during write: " + lostReason_);
    }
    // Even a long frame at 4800 baud is handed to the driver at once; seconds of waiting
    // mean the device no longer takes data.
    const auto giveUp = Clock::now() + std::chrono::seconds(2);
    while (port_->bytesToWrite() > 0) {
        if (port_->waitForBytesWritten(std::max(MillisecondsUntil(giveUp), 1))) continue;
        if (port_->error() != QSerialPort::NoError && port_->error() != QSerialPort::TimeoutError) {
            dropPort("the device stopped taking data; is it still plugged in?");
            throw PortUnusableError("Serial port unusable during write: " + lostReason_);
        }
        if (Clock::now() >= giveUp)
            throw PortUnusableError("Serial port unusable during write: the device takes no data");
    }
}

std::vector<std::uint8_t> QtSerialPort::read(std::chrono::microseconds wait) {
    throwIfUnusable("read");
    if (port_->bytesAvailable() == 0) {
        // A zero wait still asks the driver once for what it holds.
        const int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
        port_->clearError();
        if (!port_->waitForReadyRead(ms)) {
            const QSerialPort::SerialPortError error = port_->error();
            if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
                dropPort("the device stopped answering reads; is it still plugged in?");
                throw PortUnusableError("Serial port unusable during read: " + lostReason_);
            }
            if (!port_->isOpen()) {
                dropPort("the serial device was closed");
                throw PortUnusableError("Serial port unusable during read: " + lostReason_);
            }
        }
    }
    const QByteArray chunk = port_->readAll();
    return std::vector<std::uint8_t>(chunk.begin(), chunk.end());
}

void QtSerialPort::setRts(bool high) {
    if (!isOpen()) return;
    // Devices without modem lines (a pseudo-terminal) refuse; that is no reason to fail.
    port_->setRequestToSend(high);
    port_->clearError();
}

void QtSerialPort::setDtr(bool high) {
    if (!isOpen()) return;
    port_->setDataTerminalReady(high);
    port_->clearError();
}

bool QtSerialPort::setBaudRate(int baud) {
    if (!isOpen() || baud <= 0) return false;
    if (!port_->setBaudRate(baud)) {
        port_->clearError();
        return false;
    }
    // Bytes taken in at the old speed mean nothing at the new one.
    port_->clear(QSerialPort::Input);
    return true;
}

std::vector<std::string> QtSerialPort::availablePorts() const { return ListSerialPorts(); }

}  // namespace veldrin
