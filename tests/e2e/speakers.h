#pragma once

namespace ondrila::e2e {

// The test desktop's speakers (its default sink), read and set with pactl on the test run's sound
// server.
bool speakersMuted();
void unmuteSpeakers();

} // namespace ondrila::e2e
