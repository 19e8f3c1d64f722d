#pragma once

#include <QString>

#include <chrono>

namespace ondrila {

// Minutes and seconds as the HUD's elapsed-time counter shows them ("1:05"); the fraction of a
// second is dropped, a negative duration reads "0:00" and minutes are not folded into hours.
QString formatElapsed(std::chrono::duration<double> elapsed);

} // namespace ondrila
