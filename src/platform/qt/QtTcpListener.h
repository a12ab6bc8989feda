#pragma once

#include <QObject>
#include <map>
#include <memory>

#include "platform/TcpListener.h"

class QTcpServer;
class QTcpSocket;

namespace veldrin {

// TcpListener on QTcpServer and QTcpSocket. Connections are read as their bytes come and
// reported to the events; writes are queued by Qt.
class QtTcpListener : public QObject, public TcpListener {
public:
    QtTcpListener();
    ~QtTcpListener() override;

    void setEvents(TcpListenerEvents* events) override { events_ = events; }
    bool listen(const std::string& address, int port, std::string& error) override;
    void close() override;
    bool listening() const override;
    void send(TcpClientId client, const std::string& bytes) override;
    std::size_t unsentBytes(TcpClientId client) const override;
    void finish(TcpClientId client) override;
    void drop(TcpClientId client) override;

private:
    void acceptPending();
    void readFrom(TcpClientId client);
    void gone(TcpClientId client);
    QTcpSocket* socket(TcpClientId client) const;

    std::unique_ptr<QTcpServer> server_;
    std::map<TcpClientId, QTcpSocket*> sockets_;
    TcpClientId next_ = 1;
    TcpListenerEvents* events_ = nullptr;
};

}  // namespace veldrin
