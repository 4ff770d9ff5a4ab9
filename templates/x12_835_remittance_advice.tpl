# ASC X12 835 health care claim payment/advice (remittance), in velmora's line syntax.
#
# The ISA segment names its own delimiters: the element separator is its 4th byte, the
# component separator its 105th and the segment terminator its 106th, so the ISA must be the
# fixed 106 bytes the standard prescribes. Each envelope level is closed by its trailer
# (IEA, GE, SE); their counts are not written.
#
# Loops are levels without a trailer: a loop runs from its first segment to the first segment
# of the next loop (N1 party, LX claim group, CLP claim payment, SVC service payment, PLB
# provider adjustment) or to the SE that ends the set. A loop cannot hold another loop, so
# claims follow their claim group and service payments follow their claim instead of nesting
# in it. A segment is written in the level open at that point when that level lists it, and
# left out otherwise. A trailer line belongs to the header line right before it, so the
# loops come before the ST header, whose trailer SE closes the set and the loop still open
# in it.
#
# "Xnn" in the comments is the element's position in segment X, "Xnn-m" the m-th component
# of that element: ProcedureCode=SVC01-2 means the 2nd component of the 1st element of SVC.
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

# GS functional group header: FunctionalIdentifierCode=GS01 (HP), ControlNumber=GS06
#   (attributes); ApplicationSenderCode=GS02, ApplicationReceiverCode=GS03, Date=GS04,
#   Time=GS05, ResponsibleAgencyCode=GS07, VersionCode=GS08
HEA=GS<FunctionalGroup>, FunctionalIdentifierCode=F1, ControlNumber=F6
RID=GS, ApplicationSenderCode=F2, ApplicationReceiverCode=F3, Date=F4, Time=F5,
   ,ResponsibleAgencyCode=F7, VersionCode=F8
TRA=GE

# N1 party loop: Role=N101 (attribute: PR payer, PE payee); PartyName=N102, IdQualifier=N103
#   (XX NPI, FI tax id, XV payer id, ...), PartyId=N104
HEA=N1<Party>, Role=F1
RID=N1, PartyName=F2, IdQualifier=F3, PartyId=F4
# N3 address: AddressLine=N301, AddressLine=N302
RID=N3<Address>, AddressLine=F1, AddressLine=F2
# N4 location: City=N401, State=N402, PostalCode=N403, Country=N404
RID=N4<Location>, City=F1, State=F2, PostalCode=F3, Country=F4
# REF reference: Qualifier=REF01 (2U payer id, TJ tax id, PQ payee id, ...), Value=REF02,
#   Description=REF03
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# PER contact: FunctionCode=PER01 (CX claims, BL technical), ContactName=PER02;
#   Communication: Qualifier=PER03/05/07 (TE telephone, EM e-mail, UR web site),
#   Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# RDM remittance delivery method: DeliveryMethodCode=RDM01, Name=RDM02,
#   CommunicationNumber=RDM03
RID=RDM<RemittanceDelivery>, DeliveryMethodCode=F1, Name=F2, CommunicationNumber=F3

# LX claim group (header number) loop: Number=LX01 (attribute). Its claims follow it.
HEA=LX<ClaimGroup>, Number=F1
# TS3 provider summary: ProviderId=TS301, FacilityCode=TS302, FiscalPeriodDate=TS303,
#   ClaimCount=TS304, TotalChargeAmount=TS305
RID=TS3<ProviderSummary>, ProviderId=F1, FacilityCode=F2, FiscalPeriodDate=F3,
   ,ClaimCount=F4, TotalChargeAmount=F5
# TS2 provider supplemental summary: TotalDrgAmount=TS201, TotalFederalSpecificAmount=TS202
RID=TS2<ProviderSupplementalSummary>, TotalDrgAmount=F1, TotalFederalSpecificAmount=F2

# CLP claim payment loop: PatientControlNumber=CLP01 (attribute, the claim's CLM01);
#   StatusCode=CLP02 (1 processed as primary, 2 secondary, 4 denied, 22 reversal, ...),
#   TotalChargeAmount=CLP03, PaymentAmount=CLP04, PatientResponsibilityAmount=CLP05,
#   ClaimFilingIndicatorCode=CLP06, PayerClaimControlNumber=CLP07, FacilityCode=CLP08,
#   FrequencyCode=CLP09. Its service lines follow it.
HEA=CLP<ClaimPayment>, PatientControlNumber=F1
RID=CLP, StatusCode=F2, TotalChargeAmount=F3, PaymentAmount=F4,
   ,PatientResponsibilityAmount=F5, ClaimFilingIndicatorCode=F6,
   ,PayerClaimControlNumber=F7, FacilityCode=F8, FrequencyCode=F9
# CAS claim adjustment: AdjustmentGroupCode=CAS01 (CO contractual, PR patient
#   responsibility, OA other, PI payer initiated, CR correction); Adjustment:
#   Reason=CAS02/05/08/11/14/17, Amount=CAS03/06/09/12/15/18, Quantity=CAS04/07/10/13/16/19
RID=CAS<ClaimAdjustment>, AdjustmentGroupCode=F1,
   ,Adjustment=[Reason=F2, Amount=F3, Quantity=F4],
   ,Adjustment=[Reason=F5, Amount=F6, Quantity=F7],
   ,Adjustment=[Reason=F8, Amount=F9, Quantity=F10],
   ,Adjustment=[Reason=F11, Amount=F12, Quantity=F13],
   ,Adjustment=[Reason=F14, Amount=F15, Quantity=F16],
   ,Adjustment=[Reason=F17, Amount=F18, Quantity=F19]
# NM1 entity name: Role=NM101 (QC patient, IL insured, 74 corrected insured, 82 rendering
#   provider, TT crossover carrier, ...), EntityType=NM102 (1 person, 2 organization),
#   LastOrOrganizationName=NM103, FirstName=NM104, MiddleName=NM105, NameSuffix=NM107,
#   IdQualifier=NM108 (MI member id, XX NPI, ...), Id=NM109
RID=NM1<Entity>, Role=F1, EntityType=F2, LastOrOrganizationName=F3, FirstName=F4,
   ,MiddleName=F5, NameSuffix=F7, IdQualifier=F8, Id=F9
# MIA inpatient adjudication: CoveredDays=MIA01, PpsOperatingOutlierAmount=MIA02,
#   LifetimePsychiatricDays=MIA03, DrgAmount=MIA04, RemarkCode=MIA05
RID=MIA<InpatientAdjudication>, CoveredDays=F1, PpsOperatingOutlierAmount=F2,
   ,LifetimePsychiatricDays=F3, DrgAmount=F4, RemarkCode=F5
# MOA outpatient adjudication: ReimbursementRate=MOA01, PayableAmount=MOA02,
#   RemarkCode=MOA03/04/05/06/07
RID=MOA<OutpatientAdjudication>, ReimbursementRate=F1, PayableAmount=F2, RemarkCode=F3,
   ,RemarkCode=F4, RemarkCode=F5, RemarkCode=F6, RemarkCode=F7
# REF reference: Qualifier=REF01 (1L group number, EA medical record, F8 original
#   reference, ...), Value=REF02
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# DTM date: Qualifier=DTM01 (232 statement from, 233 statement to, 050 received, 036
#   coverage expiration), Date=DTM02
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
# PER contact: FunctionCode=PER01 (CX claims, BL technical), ContactName=PER02;
#   Communication: Qualifier=PER03/05/07 (TE telephone, EM e-mail, UR web site),
#   Number=PER04/06/08
RID=PER<Contact>, FunctionCode=F1, ContactName=F2, Communication=[Qualifier=F3, Number=F4],
   ,Communication=[Qualifier=F5, Number=F6], Communication=[Qualifier=F7, Number=F8]
# AMT supplemental amount: Qualifier=AMT01 (AU coverage, DY per day limit, F5 patient
#   paid, ...), Amount=AMT02
RID=AMT<MonetaryAmount>, Qualifier=F1, Amount=F2
# QTY quantity: Qualifier=QTY01 (CA covered actual, ...), Quantity=QTY02
RID=QTY<Quantity>, Qualifier=F1, Quantity=F2

# SVC service payment loop: ProcedureQualifier=SVC01-1 (HC HCPCS, NU revenue code, ...),
#   ProcedureCode=SVC01-2, Modifier=SVC01-3/4/5/6, ChargeAmount=SVC02, PaymentAmount=SVC03,
#   RevenueCode=SVC04, PaidUnits=SVC05, OriginalProcedureQualifier=SVC06-1,
#   OriginalProcedureCode=SVC06-2, OriginalUnits=SVC07. It follows the claim it belongs to.
HEA=SVC<ServicePayment>
RID=SVC, ProcedureQualifier=(1,0S), ProcedureCode=(1,1S), Modifier=(1,2S), Modifier=(1,3S),
   ,Modifier=(1,4S), Modifier=(1,5S), ChargeAmount=F2, PaymentAmount=F3, RevenueCode=F4,
   ,PaidUnits=F5, OriginalProcedureQualifier=(6,0S), OriginalProcedureCode=(6,1S),
   ,OriginalUnits=F7
# DTM date: Qualifier=DTM01 (472 service, 150 period start, 151 period end), Date=DTM02
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
# CAS service adjustment: AdjustmentGroupCode=CAS01 (CO contractual, PR patient
#   responsibility, OA other, PI payer initiated, CR correction); Adjustment:
#   Reason=CAS02/05/08/11/14/17, Amount=CAS03/06/09/12/15/18, Quantity=CAS04/07/10/13/16/19
RID=CAS<ServiceAdjustment>, AdjustmentGroupCode=F1,
   ,Adjustment=[Reason=F2, Amount=F3, Quantity=F4],
   ,Adjustment=[Reason=F5, Amount=F6, Quantity=F7],
   ,Adjustment=[Reason=F8, Amount=F9, Quantity=F10],
   ,Adjustment=[Reason=F11, Amount=F12, Quantity=F13],
   ,Adjustment=[Reason=F14, Amount=F15, Quantity=F16],
   ,Adjustment=[Reason=F17, Amount=F18, Quantity=F19]
# REF reference: Qualifier=REF01 (6R line item control number, LU location, ...),
#   Value=REF02
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# AMT service amount: Qualifier=AMT01 (B6 allowed, KH late filing reduction), Amount=AMT02
RID=AMT<MonetaryAmount>, Qualifier=F1, Amount=F2
# QTY quantity: Qualifier=QTY01, Quantity=QTY02
RID=QTY<Quantity>, Qualifier=F1, Quantity=F2
# LQ remark code: CodeListQualifier=LQ01 (HE remittance advice remark codes), RemarkCode=LQ02
RID=LQ<Remark>, CodeListQualifier=F1, RemarkCode=F2

# PLB provider adjustment: ProviderId=PLB01, FiscalPeriodDate=PLB02; Adjustment:
#   Reason=PLB03-1/05-1/07-1 (WO overpayment recovery, L6 interest, FB forwarding balance,
#   ...), ReferenceId=PLB03-2/05-2/07-2, Amount=PLB04/06/08
HEA=PLB<ProviderAdjustment>
RID=PLB, ProviderId=F1, FiscalPeriodDate=F2,
   ,Adjustment=[Reason=(3,0S), ReferenceId=(3,1S), Amount=F4],
   ,Adjustment=[Reason=(5,0S), ReferenceId=(5,1S), Amount=F6],
   ,Adjustment=[Reason=(7,0S), ReferenceId=(7,1S), Amount=F8]

# ST set header: ControlNumber=ST02 (attribute); SetIdentifierCode=ST01 (835),
#   ImplementationReference=ST03
HEA=ST<RemittanceAdvice>, ControlNumber=F2
RID=ST, SetIdentifierCode=F1, ImplementationReference=F3
# BPR financial information: HandlingCode=BPR01 (I remittance and payment, H notification
#   only, ...), TotalPaymentAmount=BPR02, CreditDebitFlag=BPR03, PaymentMethodCode=BPR04
#   (ACH, CHK check, NON no payment), PaymentFormatCode=BPR05 (CCP, CTX), SenderBank:
#   IdQualifier=BPR06, Id=BPR07, AccountQualifier=BPR08, AccountNumber=BPR09;
#   OriginatingCompanyId=BPR10, ReceiverBank: IdQualifier=BPR12, Id=BPR13,
#   AccountQualifier=BPR14, AccountNumber=BPR15; PaymentDate=BPR16
RID=BPR<FinancialInformation>, HandlingCode=F1, TotalPaymentAmount=F2, CreditDebitFlag=F3,
   ,PaymentMethodCode=F4, PaymentFormatCode=F5,
   ,SenderBank=[IdQualifier=F6, Id=F7, AccountQualifier=F8, AccountNumber=F9],
   ,OriginatingCompanyId=F10,
   ,ReceiverBank=[IdQualifier=F12, Id=F13, AccountQualifier=F14, AccountNumber=F15],
   ,PaymentDate=F16
# TRN reassociation key: ReferenceTypeCode=TRN01 (1 current transaction),
#   CheckOrEftNumber=TRN02, PayerId=TRN03, PayerSupplementalId=TRN04
RID=TRN<ReassociationKey>, ReferenceTypeCode=F1, CheckOrEftNumber=F2, PayerId=F3,
   ,PayerSupplementalId=F4
# CUR currency: EntityIdentifierCode=CUR01, CurrencyCode=CUR02
RID=CUR<Currency>, EntityIdentifierCode=F1, CurrencyCode=F2
# REF reference: Qualifier=REF01 (EV receiver id, F2 version), Value=REF02
RID=REF<Reference>, Qualifier=F1, Value=F2, Description=F3
# DTM date: Qualifier=DTM01 (405 production date), Date=DTM02
RID=DTM<DateTime>, Qualifier=F1, Date=F2, Time=F3
TRA=SE
