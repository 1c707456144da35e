#pragma once
// The one road of every interior object request: the request gate with the caller's tag, then the
// command on the asynchronous road with a member of the object as its callback. The request keeps
// a reference to the object until its answer has been handled. Also what the senders and their
// answers share: the player's record and the standard message box.
#include <string>

#include "net/AsyncHttpRequest.h"
#include "net/RequestParams.h"

class UserData;
namespace engine {
class Ref;
}

namespace cafereq {

// The player's cafe id (the own record's, else the game layer's); 0 without either.
long playerCafeId();
// The player's record; null before the login made it.
UserData* playerRecord();
// The standard message box with language texts; a title id of 0 or less leaves the title empty.
void messageBox(int title, int body);

// The request gate ("CSNGCatInnerObj:9058" …) with three false flags; true when it passed.
bool passGate(const char* trace);

// Sends category/command with the parameters on the asynchronous road; the answer goes to
// `callback` on `target`, tagged "POST " + `requestTag` (`requestTag` "CSNGCatInnerObj::BuyObject" …).
void send(const char* category, const char* command, const RequestParams& params, engine::Ref* target,
          SEL_HttpResponse callback, const std::string& requestTag);

// The gate, then the send; false (nothing sent) when the gate refused.
bool post(const char* trace, const char* category, const char* command, const RequestParams& params,
          engine::Ref* target, SEL_HttpResponse callback, const std::string& requestTag);

}  // namespace cafereq
