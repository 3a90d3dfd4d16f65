/*
 * Draws the latest picture of the video shown over a window as one textured quad that fills the
 * viewport of the current GL context. Draw copies the picture through DirectShowWindowLink, then a
 * SavedGLState records the program, active unit, unpack buffer, attribute groups, unit 0's 2D
 * binding and the three matrix stacks, and puts them back when Draw returns. Upload replaces the
 * texture only when the frame's serial changed. DrawQuad switches off whatever could alter the
 * picture. HasNewPicture refreshes the frame without any GL call.
 */
#define GL_GLEXT_PROTOTYPES
#include "Platform/DirectShow/DirectShowVideoDrawer.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// Keeps the GL state the drawing changes and puts it back.
class SavedGLState {
public:
  // Unit 0 is made active before its 2D binding is read, so the binding restored is unit 0's, the
  // unit Draw binds the picture to; the pushes end with the modelview mode selected.
  SavedGLState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &m_nProgram);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &m_nActiveTexture);
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &m_nUnpackBuffer);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_nTexture);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
  }

  // The matrices are popped and unit 0's texture rebound while unit 0 is still the active unit,
  // before the attribute pops; the active unit, unpack buffer and program, read by hand, come back
  // last.
  ~SavedGLState() {
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_nTexture));
    glPopClientAttrib();
    glPopAttrib();
    glActiveTexture(static_cast<GLenum>(m_nActiveTexture));
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(m_nUnpackBuffer));
    glUseProgram(static_cast<GLuint>(m_nProgram));
  }

  SavedGLState(const SavedGLState&) = delete;
  SavedGLState& operator=(const SavedGLState&) = delete;

private:
  GLint m_nProgram = 0;
  GLint m_nActiveTexture = GL_TEXTURE0;
  GLint m_nUnpackBuffer = 0;
  GLint m_nTexture = 0;
};

}  // namespace

// m_nTexture stays 0 until the first Draw, so a drawer that never drew makes no GL call here.
DirectShowVideoDrawer::~DirectShowVideoDrawer() {
  if (m_nTexture) glDeleteTextures(1, &m_nTexture);
}

// Returns before any GL state is touched when the size is not positive or no video shows;
// CopyVideoFrame refreshes m_Frame first.
bool DirectShowVideoDrawer::Draw(HWND hOwner, int nWidth, int nHeight) {
  if (nWidth <= 0 || nHeight <= 0 || !DirectShowWindowLink::CopyVideoFrame(hOwner, m_Frame)) return false;
  SavedGLState saved;
  glUseProgram(0);
  // With an unpack buffer bound, glTexImage2D would take the pixel pointer as an offset into that
  // buffer instead of client memory.
  glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  if (!m_nTexture) glGenTextures(1, &m_nTexture);
  glBindTexture(GL_TEXTURE_2D, m_nTexture);
  Upload();
  DrawQuad(nWidth, nHeight);
  return true;
}

// m_Frame is refreshed even when the picture is not new; since a serial is never 0 and
// m_dwUploadedSerial starts at 0, the first picture always counts as new.
bool DirectShowVideoDrawer::HasNewPicture(HWND hOwner, bool& rbShowing) {
  rbShowing = DirectShowWindowLink::CopyVideoFrame(hOwner, m_Frame);
  return rbShowing && m_Frame.dwSerial != m_dwUploadedSerial;
}

void DirectShowVideoDrawer::Upload() {
  if (m_dwUploadedSerial == m_Frame.dwSerial) return;
  // Each row is width * 4 bytes, always a multiple of 4, so with these settings GL reads the rows
  // packed back to back; a width of 3 gives rows of 12 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  // GL_BGRA with unsigned bytes matches the frame's memory order B, G, R, A.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_Frame.lWidth, m_Frame.lHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE,
               m_Frame.pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Only level 0 is uploaded, so the texture must not expect further mipmap levels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  m_dwUploadedSerial = m_Frame.dwSerial;
}

void DirectShowVideoDrawer::DrawQuad(int nWidth, int nHeight) const {
  for (GLenum eState : {GL_DEPTH_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE,
                        GL_LIGHTING, GL_FOG, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_COLOR_LOGIC_OP,
                        GL_FRAMEBUFFER_SRGB}) {
    glDisable(eState);
  }
  // Only the picture's texture: the device's other stages and targets are switched off.
  GLint nUnits = 1;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &nUnits);
  // Counting down ends on unit 0, which stays active for the enable and the texture environment
  // below.
  for (GLint nUnit = nUnits - 1; nUnit >= 0; --nUnit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + nUnit));
    for (GLenum eTarget : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP}) glDisable(eTarget);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glViewport(0, 0, nWidth, nHeight);
  // Enabled after the loop, which also switched 2D texturing off on unit 0.
  glEnable(GL_TEXTURE_2D);
  // GL_REPLACE takes the texel as the fragment colour, so the current vertex colour cannot tint
  // the picture.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // With identity matrices the vertex coordinates are clip coordinates: the square from -1 to 1
  // covers the whole viewport.
  for (GLenum eMatrix : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
    glMatrixMode(eMatrix);
    glLoadIdentity();
  }
  // The picture's first row is its top; GL's window rows run upwards.
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(-1.0f, -1.0f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(1.0f, -1.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(1.0f, 1.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(-1.0f, 1.0f);
  glEnd();
}
