// Per-user settings: values kept under the application's key, by section and entry, each value
// either a string or a number. The Qt host keeps them with the desktop's settings store; tests and
// headless runs use CMemorySettingsStore.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    // Chooses where values live: the company (or key) name and the application's name.
    virtual void SetApplicationKey(std::u16string_view registryKey, std::u16string_view appName) = 0;
    // A value written as a string by WriteProfileString, else lpszDefault (also for a value written
    // as a number).
    virtual std::u16string GetProfileString(std::u16string_view section, std::u16string_view entry,
                                            std::u16string_view lpszDefault = {}) const = 0;
    // A value written as a number by WriteProfileInt, else nDefault.
    virtual int GetProfileInt(std::u16string_view section, std::u16string_view entry, int nDefault) const = 0;
    // Store a value; false for an empty section or entry, or when the store cannot write.
    virtual bool WriteProfileString(std::u16string_view section, std::u16string_view entry,
                                    std::u16string_view value) = 0;
    virtual bool WriteProfileInt(std::u16string_view section, std::u16string_view entry, int nValue) = 0;
    // Removes the entry; false when there was none.
    virtual bool RemoveProfileEntry(std::u16string_view section, std::u16string_view entry) = 0;
};

// Keeps the values in memory for as long as the object lives.
class CMemorySettingsStore : public ISettingsStore {
public:
    void SetApplicationKey(std::u16string_view registryKey, std::u16string_view appName) override;
    std::u16string GetProfileString(std::u16string_view section, std::u16string_view entry,
                                    std::u16string_view lpszDefault = {}) const override;
    int GetProfileInt(std::u16string_view section, std::u16string_view entry, int nDefault) const override;
    bool WriteProfileString(std::u16string_view section, std::u16string_view entry, std::u16string_view value) override;
    bool WriteProfileInt(std::u16string_view section, std::u16string_view entry, int nValue) override;
    bool RemoveProfileEntry(std::u16string_view section, std::u16string_view entry) override;

private:
    // Application key, application name, section, entry.
    using Key = std::tuple<std::u16string, std::u16string, std::u16string, std::u16string>;
    using Value = std::variant<std::u16string, int>;

    Key MakeKey(std::u16string_view section, std::u16string_view entry) const;
    bool Write(std::u16string_view section, std::u16string_view entry, Value value);

    std::u16string m_registryKey;
    std::u16string m_appName;
    std::map<Key, Value> m_mapValues;
};

// The settings store in force.
ISettingsStore& GetSettingsStore();
