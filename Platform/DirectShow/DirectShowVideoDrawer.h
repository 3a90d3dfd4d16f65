// Draws the video shown over a window across the whole of the window's GL framebuffer, as the
// video window covers the application's client area.  The device calls it on its own GL context,
// after the frame is on the window and before the buffers swap; every GL state it touches is put
// back.  One drawer per GL context: it keeps the picture in a texture of that context.
#pragma once

#include "Platform/DirectShow/DirectShowWindowLink.h"

class DirectShowVideoDrawer {
public:
  DirectShowVideoDrawer() = default;
  // Needs the drawer's context to be current.
  ~DirectShowVideoDrawer();
  DirectShowVideoDrawer(const DirectShowVideoDrawer&) = delete;
  DirectShowVideoDrawer& operator=(const DirectShowVideoDrawer&) = delete;

  // Draws into the bound framebuffer of nWidth x nHeight pixels; false (nothing drawn) when no
  // video shows over the window.
  bool Draw(HWND hOwner, int nWidth, int nHeight);
  // True when a video shows over the window with a picture not drawn yet; rbShowing tells whether
  // a video shows at all.
  bool HasNewPicture(HWND hOwner, bool& rbShowing);

private:
  // Brings the texture up to date with the latest picture.
  void Upload();
  void DrawQuad(int nWidth, int nHeight) const;

  DirectShowVideoFrame m_Frame;
  DWORD m_dwUploadedSerial = 0;
  unsigned int m_nTexture = 0;
};
