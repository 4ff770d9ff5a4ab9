# ASC X12 837 health care claim (professional 005010X222 and institutional 005010X223), in
# velmora's line syntax.
#
# The ISA segment names its own delimiters: the element separator is its 4th byte, the
# component separator its 105th and the segment terminator its 106th, so the ISA must be the
# fixed 106 bytes the standard prescribes. Each envelope level is closed by its trailer
# (IEA, GE, SE); their counts are not written.
#
# Loops are levels without a trailer: a loop runs from its first segment to the first segment
# of the next loop (HL level, CLM claim, LX service line) or to the SE that ends the set. A
# loop cannot hold another loop, so claims and service lines follow the level they belong to
# instead of nesting in it. A segment is written in the level open at that point when that
# level lists it, and left out otherwise. A trailer line belongs to the header line right
# before it, so the loops come before the ST header, whose trailer SE closes the set and the
# loop still open in it.
#
# "Xnn" in the comments is the element's position in segment X, "Xnn-m" the m-th component
# of that element: ProcedureCode=SV101-2 means the 2nd component of the 1st element of SV1.
HDTXT=<?xml version="1.0"?><X12Interchanges>
TLTXT=</X12Interchanges>

# ISA interchange header: ControlNumber=ISA13 (attribute); AuthorizationQualifier=ISA01,
#   AuthorizationInformation=ISA02, SecurityQualifier=ISA03, SecurityInformation=ISA04,
#   SenderQualifier=ISA05, SenderId=ISA06, ReceiverQualifier=ISA07, ReceiverId=ISA08,
#   InterchangeDate=ISA09, InterchangeTime=ISA10, RepetitionSeparator=ISA11 (U before
#   version 00402), VersionNumber=ISA12, AcknowledgmentRequested=ISA14, UsageIndicator=ISA15
#   (P production, T test), ComponentSeparator=ISA16
HEA=ISA<Interchange>, SEP=P4, SUB=P105, TER=P106, ControlNumber=F13
RID=ISA, AuthorizationQualifier=F1, AuthorizationInformation=F2, SecurityQualifier=F3,
   ,SecurityInformation=F4, SenderQualifier=F5, SenderId=F6, ReceiverQualifier=F7,
   ,ReceiverId=F8, InterchangeDate=F9, InterchangeTime=F10, RepetitionSeparator=F11,
   ,VersionNumber=F12, AcknowledgmentRequested=F14, UsageIndicator=F15, ComponentSeparator=F16
TRA=IEA

# GS functional group header: FunctionalIdentifierCode=GS01 (HC), ControlNumber=GS06
#   (attributes); ApplicationSenderCode=GS02, ApplicationReceiverCode=GS03, Date=GS04,
#   Time=GS05, ResponsibleAgencyCode=GS07, VersionCode=GS08
HEA=GS<FunctionalGroup>, FunctionalIdentifierCode=F1, ControlNumber=F6
RID=GS, ApplicationSenderCode=F2, ApplicationReceiverCode=F3, Date=F4, Time=F5,
   ,ResponsibleAgencyCode=F7, VersionCode=F8
TRA=GE

# HL hierarchical level loop: Id=HL01, ParentId=HL02, LevelCode=HL03 (20 billing provider,
#   22 subscriber, 23 patient), ChildCode=HL04 (1 has levels below it, 0 has none)
#   (attributes). The levels come one after the other in the order of the file; ParentId
#   names the level each one belongs to. Entities (NM1 to PER) follow one another inside a
#   level: an Address, Location, Demographics or Reference belongs to the Entity before it.
HEA=HL<HierarchicalLevel>, Id=F1, ParentId=F2, LevelCode=F3, ChildCode=F4
# SBR subscriber information: PayerResponsibilityCode=SBR01 (P primary, S secondary,
#   T tertiary), RelationshipCode=SBR02 (18 self), InsuredGroupNumber=SBR03,
#   InsuredGroupName=SBR04, InsuranceTypeCode=SBR05, ClaimFilingIndicatorCode=SBR09 (CI
#   commercial, MB Medicare part B, MC Medicaid, BL Blue Cross, ...)
RID=SBR<Subscriber>, PayerResponsibilityCode=F1, RelationshipCode=F2, InsuredGroupNumber=F3,
   ,InsuredGroupName=F4, InsuranceTypeCode=F5, ClaimFilingIndicatorCode=F9
# PAT patient information: RelationshipCode=PAT01 (01 spouse, 19 child, ...),
#   DateFormatQualifier=PAT05, DeathDate=PAT06, WeightUnit=PAT07, Weight=PAT08,
#   PregnancyIndicator=PAT09
RID=PAT<Patient>, RelationshipCode=F1, DateFormatQualifier=F5, DeathDate=F6, WeightUnit=F7,
   ,Weight=F8, PregnancyIndicator=F9
# CUR currency: EntityIdentifierCode=CUR01, CurrencyCode=CUR02
RID=CUR<Currency>, EntityIdentifierCode=F1, CurrencyCode=F2
# NM1 entity name: Role=NM101 (41 submitter, 40 receiver, 85 billing provider, 87 pay-to
#   provider, IL insured, QC patient, PR payer, 82 rendering provider, 77 service facility,
#   DN referring provider, ...), EntityType=NM102 (1 person, 2 organization),
#   LastOrOrganizationName=NM103, FirstName=NM104, MiddleName=NM105, NamePrefix=NM106,
#   NameSuffix=NM107, IdQualifier=NM108 (XX NPI, MI member id, PI payer id, 46 ETIN, ...),
#   Id=NM109
RID=NM1<Entity>, Role=F1, EntityType=F2, LastOrOrganizationName=F3, FirstName=F4,
   ,MiddleName=F5, NamePrefix=F6, NameSuffix=F7, IdQualifier=F8, Id=F9
# N3 address: AddressLine=N301, AddressLine=N302
RID=N3<Address>, AddressLine=F1, AddressLine=F2
# N4 location: City=N401, State=N402, PostalCode=N403, Country=N404
RID=N4<Location>, City=F1, State=F2, PostalCode=F3, Country=F4
# REF reference: Qualifier=REF01 (EI employer id, SY social security number, G1 prior
#   authorization, ...), Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# PER contact: FunctionCode=PER01, ContactName=PER02; Communication: Qualifier=PER03/05/07
#   (TE telephone, EM e-mail, FX fax, EX extension), Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# DMG demographics: DateFormatQualifier=DMG01 (D8), BirthDate=DMG02, Gender=DMG03
RID=DMG<Demographics>, DateFormatQualifier=F1, BirthDate=F2, Gender=F3
# PRV provider information: ProviderCode=PRV01 (BI billing, PE performing, AT attending,
#   ...), ReferenceQualifier=PRV02 (PXC taxonomy), TaxonomyCode=PRV03
RID=PRV<ProviderInformation>, ProviderCode=F1, ReferenceQualifier=F2, TaxonomyCode=F3

# CLM claim loop: PatientControlNumber=CLM01 (attribute); TotalChargeAmount=CLM02,
#   FacilityCode=CLM05-1 (place of service or facility type), FacilityCodeQualifier=CLM05-2
#   (B place of service, A uniform billing), FrequencyCode=CLM05-3 (1 original, 7 replacement,
#   8 void), ProviderSignatureIndicator=CLM06, AssignmentCode=CLM07,
#   BenefitsAssignmentIndicator=CLM08, ReleaseOfInformationCode=CLM09,
#   PatientSignatureSourceCode=CLM10, RelatedCausesCode=CLM11-1/2/3,
#   AccidentState=CLM11-4, SpecialProgramCode=CLM12, DelayReasonCode=CLM20.
#   The claim follows the level of its subscriber or patient; its service lines follow it.
HEA=CLM<Claim>, PatientControlNumber=F1
RID=CLM, TotalChargeAmount=F2, FacilityCode=(5,0S), FacilityCodeQualifier=(5,1S),
   ,FrequencyCode=(5,2S), ProviderSignatureIndicator=F6, AssignmentCode=F7,
   ,BenefitsAssignmentIndicator=F8, ReleaseOfInformationCode=F9,
   ,PatientSignatureSourceCode=F10, RelatedCausesCode=(11,0S), RelatedCausesCode=(11,1S),
   ,RelatedCausesCode=(11,2S), AccidentState=(11,3S), SpecialProgramCode=F12,
   ,DelayReasonCode=F20
# DTP date or period: Qualifier=DTP01 (431 onset, 435 admission, 096 discharge, 472 service,
#   ...), Format=DTP02 (D8 date, RD8 range), Period=DTP03
RID=DTP<DateTimePeriod>, Qualifier=F1, Format=F2, Period=F3
# CL1 institutional claim code: AdmissionTypeCode=CL101, AdmissionSourceCode=CL102,
#   PatientStatusCode=CL103
RID=CL1<InstitutionalClaimCode>, AdmissionTypeCode=F1, AdmissionSourceCode=F2,
   ,PatientStatusCode=F3
# PWK claim supplemental information: ReportTypeCode=PWK01, DeliveryCode=PWK02,
#   IdQualifier=PWK05, Id=PWK06
RID=PWK<Attachment>, ReportTypeCode=F1, DeliveryCode=F2, IdQualifier=F5, Id=F6
# CN1 contract information: ContractTypeCode=CN101, Amount=CN102, Percent=CN103, Code=CN104
RID=CN1<ContractInformation>, ContractTypeCode=F1, Amount=F2, Percent=F3, Code=F4
# AMT monetary amount: Qualifier=AMT01 (F5 patient paid, D payer paid, ...), Amount=AMT02
RID=AMT<MonetaryAmount>, Qualifier=F1, Amount=F2
# K3 file information: Text=K301
RID=K3<FileInformation>, Text=F1
# NTE note: NoteCode=NTE01, Text=NTE02
RID=NTE<Note>, NoteCode=F1, Text=F2
# HI health care codes: Code: Qualifier=HI01-1 to HI12-1 (ABK/BK principal diagnosis,
#   ABF/BF other diagnosis, BBR/BR principal procedure, ...), Value=HI01-2 to HI12-2
RID=HI<HealthCareCodes>, Code=[Qualifier=(1,0S), Value=(1,1S)],
   ,Code=[Qualifier=(2,0S), Value=(2,1S)], Code=[Qualifier=(3,0S), Value=(3,1S)],
   ,Code=[Qualifier=(4,0S), Value=(4,1S)], Code=[Qualifier=(5,0S), Value=(5,1S)],
   ,Code=[Qualifier=(6,0S), Value=(6,1S)], Code=[Qualifier=(7,0S), Value=(7,1S)],
   ,Code=[Qualifier=(8,0S), Value=(8,1S)], Code=[Qualifier=(9,0S), Value=(9,1S)],
   ,Code=[Qualifier=(10,0S), Value=(10,1S)], Code=[Qualifier=(11,0S), Value=(11,1S)],
   ,Code=[Qualifier=(12,0S), Value=(12,1S)]
# SBR subscriber information: PayerResponsibilityCode=SBR01 (P primary, S secondary,
#   T tertiary), RelationshipCode=SBR02 (18 self), InsuredGroupNumber=SBR03,
#   InsuredGroupName=SBR04, InsuranceTypeCode=SBR05, ClaimFilingIndicatorCode=SBR09 (CI
#   commercial, MB Medicare part B, MC Medicaid, BL Blue Cross, ...)
RID=SBR<Subscriber>, PayerResponsibilityCode=F1, RelationshipCode=F2, InsuredGroupNumber=F3,
   ,InsuredGroupName=F4, InsuranceTypeCode=F5, ClaimFilingIndicatorCode=F9
# CAS claim adjustment: AdjustmentGroupCode=CAS01 (CO contractual, PR patient
#   responsibility, OA other, ...); Adjustment: Reason=CAS02/05/08/11/14/17,
#   Amount=CAS03/06/09/12/15/18, Quantity=CAS04/07/10/13/16/19
RID=CAS<ClaimAdjustment>, AdjustmentGroupCode=F1,
   ,Adjustment=[Reason=F2, Amount=F3, Quantity=F4],
   ,Adjustment=[Reason=F5, Amount=F6, Quantity=F7],
   ,Adjustment=[Reason=F8, Amount=F9, Quantity=F10],
   ,Adjustment=[Reason=F11, Amount=F12, Quantity=F13],
   ,Adjustment=[Reason=F14, Amount=F15, Quantity=F16],
   ,Adjustment=[Reason=F17, Amount=F18, Quantity=F19]
# OI other insurance coverage: BenefitsAssignmentIndicator=OI03,
#   PatientSignatureSourceCode=OI04, ReleaseOfInformationCode=OI06
RID=OI<OtherInsurance>, BenefitsAssignmentIndicator=F3, PatientSignatureSourceCode=F4,
   ,ReleaseOfInformationCode=F6
# NM1 entity name: Role=NM101 (41 submitter, 40 receiver, 85 billing provider, 87 pay-to
#   provider, IL insured, QC patient, PR payer, 82 rendering provider, 77 service facility,
#   DN referring provider, ...), EntityType=NM102 (1 person, 2 organization),
#   LastOrOrganizationName=NM103, FirstName=NM104, MiddleName=NM105, NamePrefix=NM106,
#   NameSuffix=NM107, IdQualifier=NM108 (XX NPI, MI member id, PI payer id, 46 ETIN, ...),
#   Id=NM109
RID=NM1<Entity>, Role=F1, EntityType=F2, LastOrOrganizationName=F3, FirstName=F4,
   ,MiddleName=F5, NamePrefix=F6, NameSuffix=F7, IdQualifier=F8, Id=F9
# N3 address: AddressLine=N301, AddressLine=N302
RID=N3<Address>, AddressLine=F1, AddressLine=F2
# N4 location: City=N401, State=N402, PostalCode=N403, Country=N404
RID=N4<Location>, City=F1, State=F2, PostalCode=F3, Country=F4
# REF reference: Qualifier=REF01 (EI employer id, SY social security number, G1 prior
#   authorization, ...), Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# PER contact: FunctionCode=PER01, ContactName=PER02; Communication: Qualifier=PER03/05/07
#   (TE telephone, EM e-mail, FX fax, EX extension), Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# DMG demographics: DateFormatQualifier=DMG01 (D8), BirthDate=DMG02, Gender=DMG03
RID=DMG<Demographics>, DateFormatQualifier=F1, BirthDate=F2, Gender=F3
# PRV provider information: ProviderCode=PRV01 (BI billing, PE performing, AT attending,
#   ...), ReferenceQualifier=PRV02 (PXC taxonomy), TaxonomyCode=PRV03
RID=PRV<ProviderInformation>, ProviderCode=F1, ReferenceQualifier=F2, TaxonomyCode=F3

# LX service line loop: Number=LX01 (attribute)
HEA=LX<ServiceLine>, Number=F1
# SV1 professional service: ProcedureQualifier=SV101-1 (HC HCPCS), ProcedureCode=SV101-2,
#   Modifier=SV101-3/4/5/6, Description=SV101-7, ChargeAmount=SV102, UnitOfMeasure=SV103
#   (UN unit, MJ minutes), Quantity=SV104, PlaceOfServiceCode=SV105,
#   DiagnosisPointer=SV107-1/2/3/4, EmergencyIndicator=SV109, EpsdtIndicator=SV111,
#   FamilyPlanningIndicator=SV112
RID=SV1<ProfessionalService>, ProcedureQualifier=(1,0S), ProcedureCode=(1,1S),
   ,Modifier=(1,2S), Modifier=(1,3S), Modifier=(1,4S), Modifier=(1,5S), Description=(1,6S),
   ,ChargeAmount=F2, UnitOfMeasure=F3, Quantity=F4, PlaceOfServiceCode=F5,
   ,DiagnosisPointer=(7,0S), DiagnosisPointer=(7,1S), DiagnosisPointer=(7,2S),
   ,DiagnosisPointer=(7,3S), EmergencyIndicator=F9, EpsdtIndicator=F11,
   ,FamilyPlanningIndicator=F12
# SV2 institutional service: RevenueCode=SV201, ProcedureQualifier=SV202-1,
#   ProcedureCode=SV202-2, Modifier=SV202-3/4/5/6, ChargeAmount=SV203, UnitOfMeasure=SV204,
#   Quantity=SV205, UnitRate=SV206, NonCoveredChargeAmount=SV207
RID=SV2<InstitutionalService>, RevenueCode=F1, ProcedureQualifier=(2,0S),
   ,ProcedureCode=(2,1S), Modifier=(2,2S), Modifier=(2,3S), Modifier=(2,4S),
   ,Modifier=(2,5S), ChargeAmount=F3, UnitOfMeasure=F4, Quantity=F5, UnitRate=F6,
   ,NonCoveredChargeAmount=F7
# DTP date or period: Qualifier=DTP01 (472 service, 304 last seen, ...), Format=DTP02,
#   Period=DTP03
RID=DTP<DateTimePeriod>, Qualifier=F1, Format=F2, Period=F3
# AMT monetary amount: Qualifier=AMT01 (F5 patient paid, D payer paid, ...), Amount=AMT02
RID=AMT<MonetaryAmount>, Qualifier=F1, Amount=F2
# NTE note: NoteCode=NTE01, Text=NTE02
RID=NTE<Note>, NoteCode=F1, Text=F2
# PWK claim supplemental information: ReportTypeCode=PWK01, DeliveryCode=PWK02,
#   IdQualifier=PWK05, Id=PWK06
RID=PWK<Attachment>, ReportTypeCode=F1, DeliveryCode=F2, IdQualifier=F5, Id=F6
# LIN drug identification: IdQualifier=LIN02 (N4 national drug code), Id=LIN03
RID=LIN<DrugIdentification>, IdQualifier=F2, Id=F3
# CTP drug quantity: Quantity=CTP04, UnitOfMeasure=CTP05-1
RID=CTP<DrugQuantity>, Quantity=F4, UnitOfMeasure=(5,0S)
# SVD line adjudication: PayerId=SVD01, PaidAmount=SVD02, ProcedureQualifier=SVD03-1,
#   ProcedureCode=SVD03-2, PaidUnits=SVD05
RID=SVD<LineAdjudication>, PayerId=F1, PaidAmount=F2, ProcedureQualifier=(3,0S),
   ,ProcedureCode=(3,1S), PaidUnits=F5
# CAS line adjustment: AdjustmentGroupCode=CAS01 (CO contractual, PR patient
#   responsibility, OA other, ...); Adjustment: Reason=CAS02/05/08/11/14/17,
#   Amount=CAS03/06/09/12/15/18, Quantity=CAS04/07/10/13/16/19
RID=CAS<LineAdjustment>, AdjustmentGroupCode=F1,
   ,Adjustment=[Reason=F2, Amount=F3, Quantity=F4],
   ,Adjustment=[Reason=F5, Amount=F6, Quantity=F7],
   ,Adjustment=[Reason=F8, Amount=F9, Quantity=F10],
   ,Adjustment=[Reason=F11, Amount=F12, Quantity=F13],
   ,Adjustment=[Reason=F14, Amount=F15, Quantity=F16],
   ,Adjustment=[Reason=F17, Amount=F18, Quantity=F19]
# NM1 entity name: Role=NM101 (41 submitter, 40 receiver, 85 billing provider, 87 pay-to
#   provider, IL insured, QC patient, PR payer, 82 rendering provider, 77 service facility,
#   DN referring provider, ...), EntityType=NM102 (1 person, 2 organization),
#   LastOrOrganizationName=NM103, FirstName=NM104, MiddleName=NM105, NamePrefix=NM106,
#   NameSuffix=NM107, IdQualifier=NM108 (XX NPI, MI member id, PI payer id, 46 ETIN, ...),
#   Id=NM109
RID=NM1<Entity>, Role=F1, EntityType=F2, LastOrOrganizationName=F3, FirstName=F4,
   ,MiddleName=F5, NamePrefix=F6, NameSuffix=F7, IdQualifier=F8, Id=F9
# N3 address: AddressLine=N301, AddressLine=N302
RID=N3<Address>, AddressLine=F1, AddressLine=F2
# N4 location: City=N401, State=N402, PostalCode=N403, Country=N404
RID=N4<Location>, City=F1, State=F2, PostalCode=F3, Country=F4
# REF reference: Qualifier=REF01 (EI employer id, SY social security number, G1 prior
#   authorization, ...), Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# PER contact: FunctionCode=PER01, ContactName=PER02; Communication: Qualifier=PER03/05/07
#   (TE telephone, EM e-mail, FX fax, EX extension), Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# DMG demographics: DateFormatQualifier=DMG01 (D8), BirthDate=DMG02, Gender=DMG03
RID=DMG<Demographics>, DateFormatQualifier=F1, BirthDate=F2, Gender=F3
# PRV provider information: ProviderCode=PRV01 (BI billing, PE performing, AT attending,
#   ...), ReferenceQualifier=PRV02 (PXC taxonomy), TaxonomyCode=PRV03
RID=PRV<ProviderInformation>, ProviderCode=F1, ReferenceQualifier=F2, TaxonomyCode=F3

# ST set header: ControlNumber=ST02 (attribute); SetIdentifierCode=ST01 (837),
#   ImplementationReference=ST03 (005010X222A1 professional, 005010X223A2 institutional)
HEA=ST<HealthCareClaim>, ControlNumber=F2
RID=ST, SetIdentifierCode=F1, ImplementationReference=F3
# BHT beginning of hierarchical transaction: HierarchicalStructureCode=BHT01, PurposeCode=BHT02
#   (00 original, 18 reissue), ReferenceId=BHT03, CreationDate=BHT04, CreationTime=BHT05,
#   ClaimOrEncounterCode=BHT06 (CH chargeable, RP reporting)
RID=BHT<ClaimIdentification>, HierarchicalStructureCode=F1, PurposeCode=F2, ReferenceId=F3,
   ,CreationDate=F4, CreationTime=F5, ClaimOrEncounterCode=F6
# NM1 entity name: Role=NM101 (41 submitter, 40 receiver, 85 billing provider, 87 pay-to
#   provider, IL insured, QC patient, PR payer, 82 rendering provider, 77 service facility,
#   DN referring provider, ...), EntityType=NM102 (1 person, 2 organization),
#   LastOrOrganizationName=NM103, FirstName=NM104, MiddleName=NM105, NamePrefix=NM106,
#   NameSuffix=NM107, IdQualifier=NM108 (XX NPI, MI member id, PI payer id, 46 ETIN, ...),
#   Id=NM109
RID=NM1<Entity>, Role=F1, EntityType=F2, LastOrOrganizationName=F3, FirstName=F4,
   ,MiddleName=F5, NamePrefix=F6, NameSuffix=F7, IdQualifier=F8, Id=F9
# N3 address: AddressLine=N301, AddressLine=N302
RID=N3<Address>, AddressLine=F1, AddressLine=F2
# N4 location: City=N401, State=N402, PostalCode=N403, Country=N404
RID=N4<Location>, City=F1, State=F2, PostalCode=F3, Country=F4
# REF reference: Qualifier=REF01 (EI employer id, SY social security number, G1 prior
#   authorization, ...), Value=REF02, Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# PER contact: FunctionCode=PER01, ContactName=PER02; Communication: Qualifier=PER03/05/07
#   (TE telephone, EM e-mail, FX fax, EX extension), Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# DMG demographics: DateFormatQualifier=DMG01 (D8), BirthDate=DMG02, Gender=DMG03
RID=DMG<Demographics>, DateFormatQualifier=F1, BirthDate=F2, Gender=F3
# PRV provider information: ProviderCode=PRV01 (BI billing, PE performing, AT attending,
#   ...), ReferenceQualifier=PRV02 (PXC taxonomy), TaxonomyCode=PRV03
RID=PRV<ProviderInformation>, ProviderCode=F1, ReferenceQualifier=F2, TaxonomyCode=F3
TRA=SE
