// Starts SDL's video system once for the windows and the Direct3D stand-in.
#pragma once

class SdlVideo {
public:
  // False when no video driver can start; SDL's error text tells why.
  static bool Start();
  // True when the driver can block until an event arrives (a real display); the offscreen
  // and dummy drivers cannot, so the message loop waits on its own queue instead.
  static bool DriverWaits();
  // The SDL event type that wakes a waiting message loop after a message was posted.
  static unsigned int WakeEventType();
};
