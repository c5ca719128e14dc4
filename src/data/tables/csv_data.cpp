/*
 * Links a table object to its loaded CSVTable and lets row objects read columns from their
 * undecoded bytes. LoadCSVTable has to find the table before the byte lookups return anything;
 * until then they give null or an empty map. The row readers forward to CSVBytesData and let its
 * exceptions through.
 */
#include "data/tables/csv_data.h"

#include "data/tables/csv_manager.h"

// The argument is ignored and the table is unloaded with true either way. Clearing the pointer
// lets a later LoadCSVTable fetch it again.
void CSVData::UnLoadData(bool /*isRemove*/)
{
    if (mCsvTable) {
        mCsvTable->UnLoad(true);
        mCsvTable.reset();
    }
}

// Does nothing while a table is held. This object is registered with the manager only on success,
// so a failed load can simply be retried.
void CSVData::LoadCSVTable()
{
    if (mCsvTable) {
        return;
    }
    mCsvTable = CSVManager::Instance().GetCSVTable(TableName());
    if (mCsvTable) {
        CSVManager::Instance().AddCSVData(TableName(), this);
    }
}

std::shared_ptr<CSVBytesData> CSVData::GetCSVBytesData(std::uint64_t key) const
{
    return mCsvTable ? mCsvTable->GetCSVBytesData(key) : nullptr;
}

const CSVTable::BytesMap& CSVData::GetAllCSVBytesData() const
{
    // The result is a reference, so the empty case needs a map that outlives the call.
    static const CSVTable::BytesMap none;
    return mCsvTable ? mCsvTable->GetAllCSVBytesData() : none;
}

// Like the readers below, gives a zero or empty default when the row has no bytes, so that result
// does not prove the column holds it.
bool CSVRowBase::ReadBool(int index) const
{
    return mBytesData ? mBytesData->ReadBool(index) : false;
}

std::uint8_t CSVRowBase::ReadByte(int index) const
{
    return mBytesData ? mBytesData->ReadByte(index) : 0;
}

std::int16_t CSVRowBase::ReadShort(int index) const
{
    return mBytesData ? mBytesData->ReadShort(index) : 0;
}

std::int32_t CSVRowBase::ReadInt(int index) const
{
    return mBytesData ? mBytesData->ReadInt(index) : 0;
}

std::uint64_t CSVRowBase::ReadULong(int index) const
{
    return mBytesData ? mBytesData->ReadULong(index) : 0;
}

float CSVRowBase::ReadFloat(int index) const
{
    return mBytesData ? mBytesData->ReadFloat(index) : 0.0f;
}

// Translated columns come back in translated form, unlike the elements from ReadListStr.
std::string CSVRowBase::ReadString(int index) const
{
    return mBytesData ? mBytesData->ReadString(index) : std::string();
}

std::vector<bool> CSVRowBase::ReadListBool(int index) const
{
    return mBytesData ? mBytesData->ReadListBool(index) : std::vector<bool>();
}

std::vector<std::uint8_t> CSVRowBase::ReadListByte(int index) const
{
    return mBytesData ? mBytesData->ReadListByte(index) : std::vector<std::uint8_t>();
}

std::vector<std::int16_t> CSVRowBase::ReadListShort(int index) const
{
    return mBytesData ? mBytesData->ReadListShort(index) : std::vector<std::int16_t>();
}

std::vector<std::int32_t> CSVRowBase::ReadListInt(int index) const
{
    return mBytesData ? mBytesData->ReadListInt(index) : std::vector<std::int32_t>();
}

std::vector<std::uint64_t> CSVRowBase::ReadListULong(int index) const
{
    return mBytesData ? mBytesData->ReadListULong(index) : std::vector<std::uint64_t>();
}

std::vector<std::string> CSVRowBase::ReadListStr(int index) const
{
    return mBytesData ? mBytesData->ReadListStr(index) : std::vector<std::string>();
}

std::vector<float> CSVRowBase::ReadListFloat(int index) const
{
    return mBytesData ? mBytesData->ReadListFloat(index) : std::vector<float>();
}
