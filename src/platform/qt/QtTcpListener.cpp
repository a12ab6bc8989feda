#include "platform/qt/QtTcpListener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <vector>

namespace veldrin {

namespace {
// Read in pieces of this size, so one peer's flood is handed on in bounded steps.
constexpr qint64 ReadPiece = 4096;
// How long a finished connection may take to hand over its last replies.
constexpr int FinishGraceMs = 5000;
}  // namespace

QtTcpListener::QtTcpListener() : server_(std::make_unique<QTcpServer>()) {
    connect(server_.get(), &QTcpServer::newConnection, this, [this] { acceptPending(); });
}

QtTcpListener::~QtTcpListener() {
    events_ = nullptr;
    close();
}

bool QtTcpListener::listen(const std::string& address, int port, std::string& error) {
    close();
    QHostAddress host;
    if (!host.setAddress(QString::fromStdString(address))) {
        error = "\"" + address + "\" is no IP address";
        return false;
    }
    if (port < 1 || port > 65535) {
        error = "port " + std::to_string(port) + " is outside 1 to 65535";
        return false;
    }
    if (!server_->listen(host, static_cast<quint16>(port))) {
        error = server_->errorString().toStdString();
        return false;
    }
    return true;
}

void QtTcpListener::close() {
    server_->close();
    const auto sockets = std::move(sockets_);
    sockets_.clear();
    for (const auto& [id, socket] : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

bool QtTcpListener::listening() const { return server_->isListening(); }

void QtTcpListener::acceptPending() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        const TcpClientId id = next_++;
        sockets_[id] = socket;
        // Qt keeps no more than this unread; the rest waits in the system's buffers.
        socket->setReadBufferSize(ReadPiece * 4);
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { readFrom(id); });
        connect(socket, &QTcpSocket::disconnected, this, [this, id] { gone(id); });
        if (events_) events_->clientConnected(id);
        // Bytes that came with the connection.
        if (sockets_.count(id) && socket->bytesAvailable() > 0) readFrom(id);
    }
}

void QtTcpListener::readFrom(TcpClientId client) {
    // The logic may drop the client while it is told; look it up again for every piece.
    for (QTcpSocket* socket = this->socket(client); socket && socket->bytesAvailable() > 0;
         socket = this->socket(client)) {
        const QByteArray piece = socket->read(ReadPiece);
        if (piece.isEmpty()) break;
        if (events_) events_->clientData(client, piece.toStdString());
    }
}

void QtTcpListener::gone(TcpClientId client) {
    const auto found = sockets_.find(client);
    if (found == sockets_.end()) return;
    found->second->deleteLater();
    sockets_.erase(found);
    if (events_) events_->clientGone(client);
}

QTcpSocket* QtTcpListener::socket(TcpClientId client) const {
    const auto found = sockets_.find(client);
    return found == sockets_.end() ? nullptr : found->second;
}

void QtTcpListener::send(TcpClientId client, const std::string& bytes) {
    if (QTcpSocket* socket = this->socket(client))
        socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::size_t QtTcpListener::unsentBytes(TcpClientId client) const {
    const QTcpSocket* socket = this->socket(client);
    return socket ? static_cast<std::size_t>(socket->bytesToWrite()) : 0;
}

void QtTcpListener::finish(TcpClientId client) {
    QTcpSocket* socket = this->socket(client);
    if (!socket) return;
    sockets_.erase(client);
    socket->disconnect(this);
    // Goes once the last byte is out; a peer that never takes them is cut off after a while.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(FinishGraceMs, socket, [socket] { socket->abort(); });
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState) socket->deleteLater();
}

void QtTcpListener::drop(TcpClientId client) {
    QTcpSocket* socket = this->socket(client);
    if (!socket) return;
    sockets_.erase(client);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

}  // namespace veldrin
