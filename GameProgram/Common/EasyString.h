// A small owned character buffer used by the table and archive classes.
#pragma once

class EasyString {
public:
  EasyString();
  EasyString(const char* szText);
  EasyString(const EasyString& other);
  ~EasyString();

  EasyString& operator=(const EasyString& other);
  EasyString& operator=(const char* szText);

  const char* GetString() const { return m_pBuf; }
  unsigned int GetLength() const;

  // Byte-wise, as unsigned bytes (strcmp order).
  bool operator<(const EasyString& other) const;
  bool operator>(const EasyString& other) const;
  // False for a null text.
  bool operator==(const char* szText) const;

private:
  void Assign(const char* szText);
  void Release();

  char* m_pBuf;
};
