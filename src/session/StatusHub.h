#pragma once

#include <vector>

#include "session/RadioStatus.h"

namespace veldrin {

// Which part of the status a change concerns.
enum class StatusField {
    Frequency,
    Mode,
    Smeter,
    Level,  // index: the Level
    Transmit,
    SquelchOpen,
    Function,  // index: the RadioFunction
    Preamp,
    DialLock,
    SlideReply,
    VfoMem,
    MemoryChannel,
};

struct StatusChange {
    StatusField field;
    int index = 0;
    // True for what a reply of the radio said; false for what the program itself just asked the
    // radio to do (shown at once; the next reply confirms or corrects it).
    bool fromRadio = true;
};

// Copies one field of the status (the part `field` and `index` name) from `from` to `to`.
void CopyStatusField(RadioStatus& to, const RadioStatus& from, StatusField field, int index);

class StatusListener {
public:
    virtual ~StatusListener() = default;
    // Called after every reply that reports the field, whether or not its value changed, so a
    // refused command is put right on screen by the next poll.
    virtual void statusChanged(const RadioStatus& status, const StatusChange& change) = 0;
};

// The radio status and the parts that follow it.
class StatusHub {
public:
    const RadioStatus& status() const { return status_; }
    // For the writers of the status (the reply dispatch and the session's own commands): change
    // it, then publish what changed.
    RadioStatus& edit() { return status_; }
    void publish(const StatusChange& change);

    void subscribe(StatusListener& listener);
    void unsubscribe(StatusListener& listener);

private:
    RadioStatus status_;
    std::vector<StatusListener*> listeners_;
};

}  // namespace veldrin
