// The base of every procedure (logo, title, world map, battle, city, ...): a module at the bottom
// of the module stack.  The procedure switch gives it the module manager, initiates it, enables
// it, and finishes and deletes it when the next procedure is asked for.
//
// Life cycle: the constructor only clears pointers; Initiate builds everything; Finish tears down
// what must go before the destructor (music, scene); the destructor deletes what is left.  The
// switch deletes a procedure whose Initiate failed without calling Finish, so every destructor
// must undo a partial Initiate on its own: drop the music clip (this base does that), clear the
// globals that point into the procedure and delete whatever Finish would have deleted.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"

class XC_RenderAnimation;
class XC_ShowAudio;

class XC_GameProcedure : public XC_RenderModule {
public:
  XC_GameProcedure();
  // Drops the background-music clip when Finish did not.
  ~XC_GameProcedure() override;

  // Pushes the procedure on the module stack; nothing when it is already there.
  virtual HRESULT Enable();
  // Takes the procedure off the stack; nothing when it is not there.
  virtual HRESULT Disable();
  // Right after the push.
  virtual HRESULT OnEnter() { return S_OK; }
  // Right after the removal.
  virtual HRESULT OnLeave() { return S_OK; }
  // When another module is pushed over it, and before it leaves.
  virtual HRESULT OnLoseTop() { return S_OK; }
  // The per-frame update while the procedure is the top module.
  virtual void FrameMove(float) {}
  virtual BOOL IsTop() { return IsTopModule(); }
  // Builds the procedure.
  virtual HRESULT Initiate() = 0;
  // Tears down what must go before the destructor.
  virtual HRESULT Finish() = 0;

  // The module stack's hooks, under the names the procedures use.
  HRESULT OnPush() final { return OnEnter(); }
  HRESULT OnPop() final { return OnLeave(); }
  HRESULT OnLeaveTop() final { return OnLoseTop(); }
  void Update(float fElapsedTime) final { FrameMove(fElapsedTime); }

protected:
  // The camera set-up of the screens with a 3-D scene: the world camera in perspective (field of
  // view pi/12, 800 x 600, near 1, far 1000), the screen camera orthographic 800 x 600, near 1,
  // far 1000, looking at (0.5, -0.5, 0) from 500 with yaw and pitch 0.
  void SetCommonCamera();
  // Loads the file as clip 0 of the background-music player and plays it; for Initiate.  Music is
  // never a reason to refuse a procedure: a clip that cannot be built leaves it silent, and the
  // result only tells the caller what to report.
  HRESULT PlayBackgroundMusic(XC_ShowAudio* pMusicObj, const char* szFileName);
  // Drops clip 0 again; for Finish.  Nothing when no clip was added.
  HRESULT StopBackgroundMusic();
  // A shown screen-space animation of this procedure, owned by the caller; a failed load is
  // reported and the animation stays empty.
  XC_RenderAnimation* NewScreenAnimation(const char* szAni, float fX, float fY, float fZ);

private:
  // The player clip 0 went to, until it is dropped.
  XC_ShowAudio* m_pMusicObj;
};
