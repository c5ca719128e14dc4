/*
 * Reads rows of the Setting table by id, either as one number or as a list of numbers. Both
 * methods look the row up through CSVSetting, log an error when there is none and return a neutral
 * result instead of throwing. They keep no state of their own, so each call does a fresh lookup.
 */
#include "data/tables/setting_key.h"

#include "data/tables/rows/setting_tables.h"

std::int32_t SettingKey::GetSettingValue(int key)
{
    // The local shared pointer holds the row until the method returns, so the row cannot be
    // destroyed between the check and the read.
    const std::shared_ptr<CSVSetting> row = CSVSetting::GetSetting(key);
    if (!row) {
        Debug::LogError("Setting表没有这个数据！key={}", key);
        // The caller cannot tell this 0 from a row whose value really is 0; only the log shows the
        // difference. Where 0 would do harm, for example as a divisor, the caller has to test for
        // it.
        return 0;
    }
    // The number is returned by value, so unlike the list below it leaves the caller with no hold
    // on the row.
    return row->Value();
}

std::shared_ptr<const std::vector<std::int32_t>> SettingKey::GetSettingValueList(int key)
{
    // This pointer is given up to the result below, which has to share its ownership; a raw
    // pointer or reference to the row would not be enough.
    std::shared_ptr<CSVSetting> row = CSVSetting::GetSetting(key);
    if (!row) {
        Debug::LogError("Setting表没有这个数据！key={}", key);
        // Null means that there is no row, while a row with an empty list gives a valid pointer to
        // an empty vector. Callers must test the pointer before they test the size.
        return nullptr;
    }
    // This constructor shares the ownership count of row but points at the list inside it. The
    // list is a member of the row and was not allocated by itself, so a shared pointer made from
    // its address alone would try to delete it. No elements are copied; the const only stops the
    // caller from changing the list through this pointer.
    return std::shared_ptr<const std::vector<std::int32_t>>(row, &row->IntValueList);
}
