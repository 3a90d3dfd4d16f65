// An object of the layer that the device's bindings hold: a binding reference keeps it alive but
// is not one of the program's references, as Direct3D 9's bindings hold resources.
#pragma once

class IDirect3DDevice9;

class GLBindable9 {
public:
  virtual void AddBinding() = 0;
  virtual void ReleaseBinding() = 0;
  virtual bool BelongsTo(const IDirect3DDevice9* pDevice) const = 0;

protected:
  ~GLBindable9() = default;
};
