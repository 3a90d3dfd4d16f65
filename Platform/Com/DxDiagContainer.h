// One container of the diagnostics tree: named child containers and named properties, each
// property a number or a text.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "Platform/Com/DxDiag.h"

class DxDiagContainer : public ComObject<IDxDiagContainer> {
public:
  // The tree the provider hands out: the root with "DxDiag_SystemInfo".
  static DxDiagContainer* NewRoot();

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  HRESULT GetChildContainer(LPCWSTR pwszContainer, IDxDiagContainer** ppInstance) override;
  HRESULT GetProp(LPCWSTR pwszPropName, VARIANT* pvarProp) override;

private:
  ~DxDiagContainer() override;

  // Names are ASCII; a wide name with any other character matches nothing.
  static bool Narrow(LPCWSTR pwszName, std::string* pstrName);

  std::map<std::string, DxDiagContainer*> m_Children;
  std::map<std::string, std::variant<ULONG, std::u16string>> m_Props;
};
