// The fixed-function pipeline over GLSL: builds the key of the device's current states, keeps a
// program for every key met (compiled once), and gives the program in use the device's
// matrices, lights, material and pixel values when they changed since it last had them.
#pragma once

#include <memory>
#include <unordered_map>

#include "Platform/Direct3D9/GLDeviceState9.h"
#include "Platform/Direct3D9/GLFixedFunctionProgram.h"
#include "Platform/Direct3D9/GLVertexFormat.h"

class GLFixedFunction {
public:
  // How a draw makes points: none, GL points (sized by the shader), or quads of four corners.
  enum class PointMode : uint8_t { None, Points, Quads };

  explicit GLFixedFunction(const GLDeviceState9& State) : m_State(State) {}
  // Needs the device's context.
  ~GLFixedFunction();
  GLFixedFunction(const GLFixedFunction&) = delete;
  GLFixedFunction& operator=(const GLFixedFunction&) = delete;

  // What changed in the device's states since the last draw.
  void KeyChanged() { m_bKeyDirty = true; }
  void TransformsChanged() { ++m_Generations.nTransforms; }
  void LightsChanged() {
    ++m_Generations.nLights;
    m_bKeyDirty = true;
  }
  void MaterialChanged() { ++m_Generations.nMaterial; }
  void PixelValuesChanged() { ++m_Generations.nPixel; }
  void AllChanged();

  // Makes the program for vertices of the format drawn in that point mode current, with its
  // uniforms up to date.  False when no program can be made (the draw is skipped).
  bool Use(const GLVertexFormat& Format, PointMode ePoints);
  // Whether the stage's texture is read by the current program.
  bool StageSamples(int nStage) const { return m_Key.aStages[nStage].bTexture; }
  // The lights the program uses, in slot order.
  int ActiveLightCount() const;

private:
  GLFixedFunctionKey BuildKey(const GLVertexFormat& Format, PointMode ePoints) const;
  void BuildVertexKey(const GLVertexFormat& Format, GLFixedFunctionKey& Key) const;
  void BuildLightingKey(const GLVertexFormat& Format, GLFixedFunctionKey& Key) const;
  void BuildFogKey(const GLVertexFormat& Format, GLFixedFunctionKey& Key) const;
  void BuildStageKey(const GLVertexFormat& Format, int nStage, GLStageKey& Stage) const;
  void UploadTransforms(const GLFixedFunctionProgram::Locations& L) const;
  void UploadLights(const GLFixedFunctionProgram::Locations& L) const;
  void UploadMaterial(const GLFixedFunctionProgram::Locations& L) const;
  void UploadPixelValues(const GLFixedFunctionProgram::Locations& L) const;

  const GLDeviceState9& m_State;
  std::unordered_map<GLFixedFunctionKey, std::unique_ptr<GLFixedFunctionProgram>, GLFixedFunctionKeyHash> m_Programs;
  GLFixedFunctionKey m_Key;
  DWORD m_dwKeyFVF = 0xFFFFFFFF;
  PointMode m_eKeyPoints = PointMode::None;
  bool m_bKeyDirty = true;
  GLFixedFunctionProgram* m_pProgram = nullptr;
  GLUniformGenerations m_Generations{1, 1, 1, 1};
};
