#pragma once

#include "masterdata/family/masterrecord.h"

// The record a grid window keeps of its current row, with what the window's shared handlers
// need of it: reading, the used flag and the delete protocol.
class IGridRecord
{
public:
    virtual ~IGridRecord() = default;
    virtual void Read(TTable &table) = 0;
    virtual bool Used() const = 0;
    virtual TMessageRef UsedMessage() const = 0;
    virtual TDeleteResult Delete(TTable &table) = 0;
};

template <class TRecord>
class TGridRecord final : public IGridRecord
{
public:
    explicit TGridRecord(TRecordRules<TRecord> rules) : m_rules(std::move(rules)) {}

    const TRecordRules<TRecord> &Rules() const { return m_rules; }
    const TRecord &Record() const { return m_record; }

    void Read(TTable &table) override { m_rules.Read(table, m_record); }
    bool Used() const override { return m_rules.Used && m_rules.Used(m_record); }
    TMessageRef UsedMessage() const override { return m_rules.UsedMessage; }
    TDeleteResult Delete(TTable &table) override { return DeleteRow(table, m_rules, m_record); }

private:
    TRecordRules<TRecord> m_rules;
    TRecord m_record;
};
